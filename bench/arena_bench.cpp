// One frame of a run with many live enemies: the wave clock, every enemy's state
// machine, the turrets' target choice and shots, the detector volumes and the enemies'
// shots at the tower. The cost should grow about linearly with the enemy count.
#include <benchmark/benchmark.h>

#include "bench/GameArena.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace {

using bencharena::kStep;

// A run whose tower cannot fall and whose enemies cannot die, with `count` enemies
// spread over the four sides, given `warmup` frames to walk in.
struct Arena {
    explicit Arena(int count, int warmup)
        : e(engine::EngineOptions{.seed = 3, .logToConsole = false}) {
        engine::UiSystem::Install(e).SetScreenSize({720.0f, 1280.0f});
        quadrant::EnemySpawner& spawner = bencharena::StartStillRun(e);
        for (int i = 0; i < count; ++i)
            bencharena::PlaceEnemy(e, spawner, quadrant::EnemyType::Basic, i, 7.0f, 14.0f);
        for (int i = 0; i < warmup; ++i)
            e.Step(kStep);
    }
    engine::Engine e;
};

// One frame of the run; a function of its own so that callgrind can count just this
// (bench/callgrind_arena.sh). The barrier keeps the call from becoming a jump.
__attribute__((noinline)) void ArenaFrame(engine::Engine& e) {
    e.Step(kStep);
    benchmark::ClobberMemory();
}

void RunFrame(benchmark::State& state, int warmup) {
    const auto count = static_cast<int>(state.range(0));
    Arena arena(count, warmup);
    for (auto _ : state)
        ArenaFrame(arena.e);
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
BENCHMARK(AttackingEnemies)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

}  // namespace
