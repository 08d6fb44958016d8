/*
 * Entering idle only records the state; the enemy's target and health stay.
 */
#include "game/arena/EnemyIdle.h"

#include "game/arena/Enemy.h"

namespace quadrant {

void EnemyIdle::OnEnter() {
    enemy.SetEnemyState(EnemyState::Idle);
}

}  // namespace quadrant
