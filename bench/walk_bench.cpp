// Enemies walking in on the tower: each an object moved every frame by a component,
// with a sphere collider on the enemy layer, among the tower's detector volumes. Beside
// it, a bare loop doing the same movement on plain structs, the floor the engine's
// per-object cost is measured against (bench/callgrind_walk.sh counts instructions in
// the two frame functions below).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/EngineArena.h"

namespace {

using namespace bench_arena;

constexpr float kStartRadius = 16.0f;

// One engine frame; a function of its own so that callgrind can count just this.
// The barrier after the call keeps it from becoming a jump, which callgrind would not
// count as inside this function.
__attribute__((noinline)) void WalkFrameEngine(engine::Engine& e) {
    e.Step(kStep);
    benchmark::ClobberMemory();
}

void WalkingEnemies(benchmark::State& state) {
    engine::Engine e(QuietOptions());
    BuildTower(e);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        BuildEnemy<Walker>(e, RingPoint(i, count, kStartRadius));
    e.Step(kStep);  // first-active calls and the first trigger pass
    for (auto _ : state)
        WalkFrameEngine(e);
    state.SetItemsProcessed(state.iterations() * count);
}

struct BareEnemy {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 start;
};

__attribute__((noinline)) void WalkFrameBare(std::vector<BareEnemy>& enemies, float dt) {
    for (BareEnemy& b : enemies) {
        b.position = WalkStep(b.position, b.start, 2.0f * dt);
        b.rotation = engine::Transform::LookRotation(-b.position, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    benchmark::ClobberMemory();
}

void BareWalk(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<BareEnemy> enemies;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = RingPoint(i, count, kStartRadius);
        enemies.push_back({at, glm::quat(1, 0, 0, 0), at});
    }
    for (auto _ : state)
        WalkFrameBare(enemies, kStep);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(WalkingEnemies)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWalk)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
// A fixed number of frames, for the instruction counts of bench/callgrind_walk.sh.
BENCHMARK(WalkingEnemies)->Arg(200)->Arg(1000)->Iterations(30);
BENCHMARK(BareWalk)->Arg(200)->Arg(1000)->Iterations(30);

}  // namespace
