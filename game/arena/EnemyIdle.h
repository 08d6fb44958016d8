#pragma once
// Waiting: an enemy spawned within reach of the tower, or one whose tower fell.
#include "game/arena/EnemyStates.h"
#include "game/arena/IState.h"

namespace quadrant {

class EnemyIdle : public EnemyStates, public IState {
public:
    using EnemyStates::EnemyStates;
    void Tick() override {}
    void OnEnter() override;
    void OnExit() override {}
};

}  // namespace quadrant
