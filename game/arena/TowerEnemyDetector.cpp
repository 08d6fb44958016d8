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

// A dead enemy lingers a moment before it goes back to its pool, and a turning tower
// can sweep a volume over it then. It has already left every list and no leaving notice
// follows once it is switched off, so listing it again would leave the turret aiming at
// it for the rest of the run.
void TowerEnemyDetector::OnTriggerEnter(engine::Object& other) {
    Enemy* enemy = other.GetComponent<Enemy>();
    if (enemy && _tower && enemy->GetEnemyState() != EnemyState::Dead)
        _tower->AddEnemyToList(_direction, *enemy);
}

void TowerEnemyDetector::OnTriggerExit(engine::Object& other) {
    if (Enemy* enemy = other.GetComponent<Enemy>(); enemy && _tower)
        _tower->RemoveEnemyToList(_direction, *enemy);
}

}  // namespace quadrant
