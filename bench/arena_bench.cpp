// One frame of a run with many live enemies: the wave clock, every enemy's state
// machine, the turrets' target choice and shots, the detector volumes and the enemies'
// shots at the tower. The cost should grow about linearly with the enemy count.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/Enemy.h"
#include "game/arena/EnemySpawner.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A run whose tower cannot fall and whose enemies cannot die, with `count` enemies
// spread over the four sides, given `warmup` frames to walk in.
struct Arena {
    explicit Arena(int count, int warmup)
        : e(engine::EngineOptions{.seed = 3, .logToConsole = false}) {
        engine::UiSystem::Install(e).SetScreenSize({720.0f, 1280.0f});
        quadrant::SetupGame(e);
        e.CreateObject("GameManager").AddComponent<quadrant::GameManager>();
        quadrant::CreateDataManagerObject(e);
        quadrant::DataManager::Instance->GameData().HealthLevel = 100000;
        e.Scenes().LoadNow(e.Scenes().BuildIndexOf("GameScene"));
        e.Step(kStep);
        quadrant::EnemySpawner& spawner = *quadrant::EnemySpawner::Instance;
        spawner.SetEnabled(false);  // a fixed crowd: no new waves, no spawns
        engine::Random& random = e.GetRandom();
        for (int i = 0; i < count; ++i) {
            const auto side = static_cast<quadrant::Direction>(i % 4);
            quadrant::Enemy* enemy =
                spawner.CreateEnemy(spawner.KindOf(quadrant::EnemyType::Basic), side, 1e9f, 0.0f);
            const float yaw = glm::radians(45.0f + 90.0f * static_cast<float>(i % 4) +
                                           random.Range(-40.0f, 40.0f));
            const float distance = random.Range(7.0f, 14.0f);
            enemy->GetTransform().SetPosition(
                {-1.0f + std::sin(yaw) * distance, 4.0f, -1.0f + std::cos(yaw) * distance});
        }
        for (int i = 0; i < warmup; ++i)
            e.Step(kStep);
    }
    engine::Engine e;
};

void RunFrame(benchmark::State& state, int warmup) {
    const auto count = static_cast<int>(state.range(0));
    Arena arena(count, warmup);
    for (auto _ : state)
        arena.e.Step(kStep);
    state.SetItemsProcessed(state.iterations() * count);
}

// Mostly walking in: the first second of the crowd.
void WalkingEnemies(benchmark::State& state) {
    RunFrame(state, 1);
}
// All arrived: standing at their distance and shooting the tower.
void AttackingEnemies(benchmark::State& state) {
    RunFrame(state, 600);
}

BENCHMARK(WalkingEnemies)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK(AttackingEnemies)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
