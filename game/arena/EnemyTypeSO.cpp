/*
 * Overwrites an enemy kind's figures with those found in a JSON object, each current value serving
 * as its own fallback.
 */
#include "game/arena/EnemyTypeSO.h"

namespace quadrant {

void EnemyTypeSO::LoadFigures(const nlohmann::json& data) {
    if (!data.is_object())
        return;
    MoveSpeed = data.value("MoveSpeed", MoveSpeed);
    AttackSpeed = data.value("AttackSpeed", AttackSpeed);
    AttackDistance = data.value("AttackDistance", AttackDistance);
    DensityCount = data.value("DensityCount", DensityCount);
}

}  // namespace quadrant
