#pragma once
// Dying: the enemy leaves the tower's lists, pays its experience (and a coin when the
// turret facing its side has its colour) and goes back to its pool a moment later.
#include "engine/core/Ref.h"
#include "game/arena/EnemyStates.h"
#include "game/arena/IState.h"

namespace quadrant {

class EnemySpawner;
class InGameData;

class Dead : public EnemyStates, public IState {
public:
    static constexpr float kReturnDelay = 0.1f;

    Dead(Enemy& owner, engine::Ref<InGameData> data, engine::Ref<EnemySpawner> spawner)
        : EnemyStates(owner), data(std::move(data)), spawner(std::move(spawner)) {}
    void Tick() override {}
    void OnEnter() override;
    void OnExit() override {}

    const engine::Ref<InGameData> data;
    const engine::Ref<EnemySpawner> spawner;

private:
    void DropCoin();
};

}  // namespace quadrant
