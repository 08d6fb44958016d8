#pragma once
// Walking: straight toward the point above the tower at flying height, facing the tower.
#include "game/arena/EnemyStates.h"
#include "game/arena/IState.h"

namespace quadrant {

class MoveToPlayer : public EnemyStates, public IState {
public:
    static constexpr float kFlyingHeight = 4.0f;

    MoveToPlayer(Enemy& owner, float speed) : EnemyStates(owner), speed(speed) {}
    void Tick() override;
    void OnEnter() override;
    void OnExit() override {}

    const float speed;  // units per second
};

}  // namespace quadrant
