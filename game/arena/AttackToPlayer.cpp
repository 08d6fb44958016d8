/*
 * Gathers frame time and has the enemy shoot once attackSpeed is reached; time beyond it is
 * dropped.
 */
#include "game/arena/AttackToPlayer.h"

#include "game/arena/Enemy.h"

namespace quadrant {

void AttackToPlayer::OnEnter() {
    enemy.SetEnemyState(EnemyState::Attack);
}

void AttackToPlayer::Tick() {
    timer += enemy.GetEngine().GetTime().DeltaTime();
    if (timer >= attackSpeed) {
        timer = 0.0f;
        enemy.Shoot();
    }
}

}  // namespace quadrant
