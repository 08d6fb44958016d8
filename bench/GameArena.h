#pragma once
// The game scene as the benchmarks use it: a run whose tower cannot fall, with the wave
// spawner switched off so the crowd a benchmark places stays the same.
#include <cmath>

#include "engine/core/Engine.h"
#include "game/arena/Enemy.h"
#include "game/arena/EnemySpawner.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/scenes/GameScenes.h"

namespace bencharena {

inline constexpr float kStep = 1.0f / 60.0f;

// Builds the game scene the way the game does and runs its first frame; returns the
// spawner, already switched off.
inline quadrant::EnemySpawner& StartStillRun(engine::Engine& e) {
    quadrant::SetupGame(e);
    e.CreateObject("GameManager").AddComponent<quadrant::GameManager>();
    quadrant::CreateDataManagerObject(e);
    // Far past the top level, so the tower cannot fall.
    quadrant::DataManager::Instance->GameData().HealthLevel = 100000;
    e.Scenes().LoadNow(e.Scenes().BuildIndexOf("GameScene"));
    e.Step(kStep);
    quadrant::EnemySpawner& spawner = *quadrant::EnemySpawner::Instance;
    spawner.SetEnabled(false);  // a fixed crowd: no new waves, no spawns
    return spawner;
}

// The `i`-th enemy of a crowd spread over the four sides, `near` to `far` from the
// tower, which cannot die and does no harm.
inline quadrant::Enemy* PlaceEnemy(engine::Engine& e, quadrant::EnemySpawner& spawner,
                                   quadrant::EnemyType kind, int i, float near, float far) {
    const auto side = static_cast<quadrant::Direction>(i % 4);
    quadrant::Enemy* enemy = spawner.CreateEnemy(spawner.KindOf(kind), side, 1e9f, 0.0f);
    if (!enemy)
        return nullptr;
    engine::Random& random = e.GetRandom();
    const float yaw =
        glm::radians(45.0f + 90.0f * static_cast<float>(i % 4) + random.Range(-40.0f, 40.0f));
    const float distance = random.Range(near, far);
    enemy->GetTransform().SetPosition(
        {-1.0f + std::sin(yaw) * distance, 4.0f, -1.0f + std::cos(yaw) * distance});
    return enemy;
}

}  // namespace bencharena
