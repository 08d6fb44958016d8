/*
 * Moves the enemy one speed-limited step per tick toward its goal above the tower.
 */
#include "game/arena/MoveToPlayer.h"

#include <glm/glm.hpp>

#include "game/arena/Enemy.h"

namespace quadrant {

void MoveToPlayer::OnEnter() {
    enemy.SetEnemyState(EnemyState::MoveToPlayer);
}

void MoveToPlayer::Tick() {
    engine::Transform* tower = enemy.GetTargetTransform();
    if (!tower)
        return;
    const glm::vec3 towerPosition = tower->Position();
    const glm::vec3 goal(towerPosition.x, kFlyingHeight, towerPosition.z);
    engine::Transform& t = enemy.GetTransform();
    const glm::vec3 position = t.Position();
    const float step = speed * enemy.GetEngine().GetTime().DeltaTime();
    const glm::vec3 delta = goal - position;
    const float remaining = glm::length(delta);
    // Landing on the goal within one step prevents overshoot and a division by zero when the enemy
    // is already there. With 10 units left and a step of 0.5 it covers a twentieth of delta.
    t.SetPosition(remaining <= step ? goal : position + delta * (step / remaining));
    t.LookAt(towerPosition, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace quadrant
