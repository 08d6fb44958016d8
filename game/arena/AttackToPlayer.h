#pragma once
// Shooting: one shot every attackSpeed seconds. The timer is not reset on entry; it
// keeps what it gathered across pool reuses.
#include "engine/core/Ref.h"
#include "game/arena/EnemyStates.h"
#include "game/arena/IState.h"

namespace quadrant {

class Tower;

class AttackToPlayer : public EnemyStates, public IState {
public:
    AttackToPlayer(Enemy& owner, engine::Ref<Tower> tower, float attackAmount, float attackSpeed)
        : EnemyStates(owner),
          tower(std::move(tower)),
          attackAmount(attackAmount),
          attackSpeed(attackSpeed) {}
    void Tick() override;
    void OnEnter() override;
    void OnExit() override {}

    const engine::Ref<Tower> tower;
    const float attackAmount;
    const float attackSpeed;  // seconds between shots
    float timer = 0.0f;
};

}  // namespace quadrant
