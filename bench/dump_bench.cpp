// What a script's dump costs beside the frame it follows: one step of a run with a
// crowd of enemies, the whole dump as printed (scene, objects, the user interface, the
// game's own member, the step profile), and what a check (expect, wait-until) builds:
// the one member it reads, here the user interface and the scene. A script that dumps
// or waits on a check every frame pays that once a frame.
//
//   ./build/release/bench/bench_dump_bench
//
// Compare the times side by side: the machine is shared, ratios hold better than
// figures.
#include <benchmark/benchmark.h>

#include "GameArena.h"
#include "engine/app/Application.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kEnemies = 40;

struct Run {
    engine::Engine e{engine::EngineOptions{.seed = 1, .logToConsole = false}};
    engine::UiSystem& ui = engine::UiSystem::Install(e);
    engine::GameHooks hooks;

    Run() {
        hooks.dumpGame = quadrant::DumpGame;
        quadrant::EnemySpawner& spawner = bencharena::StartStillRun(e);
        for (int i = 0; i < kEnemies; ++i)
            bencharena::PlaceEnemy(e, spawner, quadrant::EnemyType::Basic, i, 14.0f, 30.0f);
        for (int i = 0; i < 30; ++i)
            e.Step(bencharena::kStep);
    }
};

void Step(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        run.e.Step(bencharena::kStep);
}
BENCHMARK(Step);

void Dump(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DumpState(run.e, run.hooks).dump());
}
BENCHMARK(Dump);

void CheckUi(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DumpState(run.e, run.hooks, "ui"));
}
BENCHMARK(CheckUi);

void CheckScene(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DumpState(run.e, run.hooks, "scene"));
}
BENCHMARK(CheckScene);

}  // namespace
