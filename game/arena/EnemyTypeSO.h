#pragma once
// The data asset of one enemy kind: its pooled template and the figures that make the
// kind play differently (speed, attack rhythm and range, how many come per period).
#include <nlohmann/json.hpp>

#include <array>

#include "engine/core/DataReader.h"
#include "engine/core/Engine.h"
#include "game/arena/EnemyType.h"

namespace quadrant {

class EnemyTypeSO {
public:
    // The data file with the figures of the four kinds, one object per kind name.
    static constexpr const char* kDataFile = "GameAssets/EnemyTypes.json";

    // Sane bounds of the figures: anything outside is a mistake in the data file, and
    // would make enemies that never arrive, shoot every frame, or come in thousands.
    static constexpr float kMinMoveSpeed = 0.1f, kMaxMoveSpeed = 20.0f;
    static constexpr float kMinAttackSpeed = 0.2f, kMaxAttackSpeed = 60.0f;
    static constexpr float kMinAttackDistance = 1.0f, kMaxAttackDistance = 30.0f;
    static constexpr int kMaxDensityCount = 40;

    // The pooled template; its root carries an Enemy.
    engine::Template EnemyTemplate;
    quadrant::EnemyType EnemyType = quadrant::EnemyType::Basic;
    float MoveSpeed = 0.0f;       // units per second
    float AttackSpeed = 0.0f;     // seconds between shots
    float AttackDistance = 0.0f;  // stop distance to the tower, length of the shot ray
    // Enemies per colour period over the four sides at density 1; the spawner uses a
    // quarter of it (fraction dropped) per side.
    int DensityCount = 0;

    // The figures the kind plays with when the data file lacks them (no template).
    static EnemyTypeSO Defaults(quadrant::EnemyType type);
    // Reads the figures from the kind's object; each one missing, mistyped or out of
    // bounds is reported and keeps its value.
    void ReadFigures(engine::DataReader& reader);
};

// The four kinds' figures (in EnemyType order) from the data file's JSON, null when the
// file could not be read; every problem goes into `report`.
std::array<EnemyTypeSO, 4> ReadEnemyTypes(const nlohmann::json* file, engine::DataReport& report);

}  // namespace quadrant
