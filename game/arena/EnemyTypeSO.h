#pragma once
// The data asset of one enemy kind: its pooled template and the figures that make the
// kind play differently (speed, attack rhythm and range, how many come per period).
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/arena/EnemyType.h"

namespace quadrant {

class EnemyTypeSO {
public:
    // The pooled template; its root carries an Enemy.
    engine::Template EnemyTemplate;
    quadrant::EnemyType EnemyType = quadrant::EnemyType::Basic;
    float MoveSpeed = 0.0f;       // units per second
    float AttackSpeed = 0.0f;     // seconds between shots
    float AttackDistance = 0.0f;  // stop distance to the tower, length of the shot ray
    // Enemies per colour period over the four sides at density 1; the spawner uses a
    // quarter of it (fraction dropped) per side.
    int DensityCount = 0;

    // Takes the figures present in `data` ({"MoveSpeed": ..., ...}); missing ones stay.
    void LoadFigures(const nlohmann::json& data);
};

}  // namespace quadrant
