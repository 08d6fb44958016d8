#include "game/skills/SphereAreaEnemyDestroy.h"

#include "game/arena/Enemy.h"
#include "game/skills/SkillManager.h"

namespace quadrant {

void SphereAreaEnemyDestroy::OnTriggerEnter(engine::Object& other) {
    Enemy* enemy = other.GetComponent<Enemy>();
    // One already at zero health is on its way to its death (and its rewards) anyway.
    if (!enemy || enemy->IsBOS() || enemy->GetHealth() <= 0.0f)
        return;
    enemy->DestroySelf();
    if (SkillManager::Instance)
        SkillManager::Instance->CountDestroyed(skill);
}

}  // namespace quadrant
