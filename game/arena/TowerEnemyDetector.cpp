/*
 * Looks the tower up once at creation, then turns trigger events on this volume into additions to
 * and removals from the tower's list for `_direction`. Objects without an Enemy component are
 * ignored, and without a tower both handlers do nothing.
 */
#include "game/arena/TowerEnemyDetector.h"

#include "game/arena/Enemy.h"
#include "game/arena/Tower.h"

namespace quadrant {

// The tower sits two levels up: tower -> detector group -> this volume.
void TowerEnemyDetector::OnCreate() {
    engine::Object* parent = GetObject().Parent();
    engine::Object* grandParent = parent ? parent->Parent() : nullptr;
    _tower = engine::Ref<Tower>(grandParent ? grandParent->GetComponent<Tower>() : nullptr);
}

void TowerEnemyDetector::OnTriggerEnter(engine::Object& other) {
    if (Enemy* enemy = other.GetComponent<Enemy>(); enemy && _tower)
        _tower->AddEnemyToList(_direction, *enemy);
}

void TowerEnemyDetector::OnTriggerExit(engine::Object& other) {
    if (Enemy* enemy = other.GetComponent<Enemy>(); enemy && _tower)
        _tower->RemoveEnemyToList(_direction, *enemy);
}

}  // namespace quadrant
