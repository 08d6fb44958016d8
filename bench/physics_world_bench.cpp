// The physics world at arena scale, through live objects: turret-length rays against a
// thousand enemy spheres, a frame's Step with a thousand colliders walking while the
// tower's four detector volumes collect the enemies around it, and whole frames of a
// ring of enemies around the tower all shooting at it (bench/ring_ratio.sh compares
// 5,000 with 500 of them).
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/EngineArena.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Engine;
using engine::Object;
using engine::PhysicsWorld;

constexpr float kArena = 20.0f;  // half width of the square arena
constexpr int kEnemyLayer = 8;
constexpr std::uint32_t kSeed = 1234u;

engine::EngineOptions QuietOptions() {
    engine::EngineOptions o;
    o.logToConsole = false;
    return o;
}

// A thousand enemies spread over the arena, each a sphere on the enemy layer.
struct Arena {
    explicit Arena(int count) : engine(QuietOptions()), world(PhysicsWorld::Install(engine)) {
        std::mt19937 rng(kSeed);
        std::uniform_real_distribution<float> across(-kArena, kArena);
        std::uniform_real_distribution<float> size(0.3f, 0.8f);
        for (int i = 0; i < count; ++i) {
            Object& o = engine.CreateObject("enemy");
            o.SetLayer(kEnemyLayer);
            const glm::vec3 at(across(rng), 0.5f, across(rng));
            o.GetTransform().SetPosition(at);
            o.AddComponent<engine::SphereCollider>(size(rng));
            enemies.push_back(&o);
            homes.push_back(at);
        }
    }

    Engine engine;
    PhysicsWorld& world;
    std::vector<Object*> enemies;
    std::vector<glm::vec3> homes;
};

void BM_RaycastTurretReach(benchmark::State& state) {
    Arena arena(1000);
    arena.world.Step();
    // From around the tower at the centre, level, outward, a turret's reach long.
    std::mt19937 rng(kSeed + 1);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> near(-1.5f, 1.5f);
    struct Shot {
        glm::vec3 origin;
        glm::vec3 direction;
    };
    std::vector<Shot> shots;
    for (int i = 0; i < 256; ++i) {
        const float a = angle(rng);
        shots.push_back({{near(rng), 0.5f, near(rng)}, {std::cos(a), 0.0f, std::sin(a)}});
    }
    const engine::LayerMask mask = engine::LayerBit(kEnemyLayer);
    const float reach = static_cast<float>(state.range(0));
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const Shot& s = shots[next++ % shots.size()];
        engine::RaycastHit hit;
        hits += arena.world.Raycast(s.origin, s.direction, reach, hit, mask) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] =
        benchmark::Counter(static_cast<double>(hits) /
                           static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
}
BENCHMARK(BM_RaycastTurretReach)->Arg(8)->Arg(20)->Arg(60);

void BM_StepWithTowerDetectors(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    // The tower at the centre with its four detector volumes, one per side, reaching to
    // the arena's edge.
    Object& tower = arena.engine.CreateObject("tower");
    for (int side = 0; side < 4; ++side) {
        Object& d = arena.engine.CreateObject("detector", &tower);
        d.GetTransform().SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(side), 0.0f});
        auto& box = d.AddComponent<engine::BoxCollider>(glm::vec3(2.0f * kArena, 4.0f, kArena));
        box.center = {0.0f, 0.0f, 0.5f * kArena};
        box.isTrigger = true;
    }
    arena.world.Step();
    // Every enemy walks a small circle, so some cross between detectors every frame.
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < arena.enemies.size(); ++i) {
            const float phase = t + 0.37f * static_cast<float>(i);
            const glm::vec3 offset(std::cos(phase), 0.0f, std::sin(phase));
            arena.enemies[i]->GetTransform().SetPosition(arena.homes[i] + offset);
        }
        tower.GetTransform().SetLocalEulerAngles({0.0f, 20.0f * t, 0.0f});
        arena.world.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWithTowerDetectors)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Enemies standing around the tower at attack distance, each casting its shot ray at the
// tower layer every frame. Their ring is crowded: a ray crosses the cells of many other
// enemies on its way in, none of which its mask accepts. The cost per enemy should not
// grow with the crowd.
void AttackingRing(benchmark::State& state) {
    using namespace bench_arena;
    Engine e(bench_arena::QuietOptions());
    BuildTower(e);
    const auto count = static_cast<int>(state.range(0));
    std::vector<Shooter*> shooters;
    for (int i = 0; i < count; ++i) {
        Shooter& s = BuildEnemy<Shooter>(e, RingPoint(i, count, 6.5f));
        s.reach = 8.0f;
        shooters.push_back(&s);
    }
    e.Step(kStep);
    for (auto _ : state)
        e.Step(kStep);
    std::int64_t hits = 0;
    for (const Shooter* s : shooters)
        hits += s->hits;
    state.counters["hit_rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(
                                                           1, (state.iterations() + 1) * count)));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AttackingRing)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
