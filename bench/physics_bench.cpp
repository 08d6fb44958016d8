// Physics queries at arena scale: a thousand colliders, turrets casting rays through the
// broad phase, and every collider moving each frame while triggers collect their pairs.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Geometry.h"

namespace {

using engine::Aabb;
using engine::BroadPhase;
using engine::Ray;
using engine::Shape;

// Times broad-phase ray queries against a plain loop over all shapes, and the upkeep of moving
// bounds with and without collecting pairs. Random content comes from a generator started with the
// same seed, so both ray benchmarks see identical shapes and rays and can be compared. A
// collider's broad-phase id is its index in the vector that holds it, which is how a query
// callback gets back to the shape. Scenes are built before the timed loop starts.
constexpr float kArena = 50.0f;  // half width of the square arena floor
constexpr std::uint32_t kSeed = 1234u;

// Enemy-sized colliders spread over the arena floor, a few of them larger.
Shape RandomCollider(std::mt19937& rng) {
    std::uniform_real_distribution<float> across(-kArena, kArena);
    std::uniform_real_distribution<float> size(0.3f, 1.2f);
    std::uniform_int_distribution<int> kind(0, 2);
    // Each draw has its own statement because the order in which function arguments are evaluated
    // is not fixed, and another order would give another scene from the same seed.
    const float x = across(rng);
    const float z = across(rng);
    const float s = size(rng);
    const glm::vec3 at(x, s, z);
    switch (kind(rng)) {
        case 0:
            return engine::Sphere{at, s};
        case 1: {
            // Reuses the position range as an angle in radians. It covers many full turns, which
            // is harmless because rotation wraps round.
            const float turn = across(rng);
            return engine::Box{at, glm::vec3(s, s, 0.7f * s),
                               glm::angleAxis(turn, glm::vec3(0, 1, 0))};
        }
        default:
            // The segment reaches 0.5 s either side of the centre and the radius adds another 0.5
            // s, so the capsule stands on the floor. With s = 1 the segment runs from y 0.5 to 1.5
            // and the whole shape from 0 to 2.
            return engine::Capsule{at - glm::vec3(0, 0.5f * s, 0), at + glm::vec3(0, 0.5f * s, 0),
                                   0.5f * s};
    }
}

struct Scene {
    explicit Scene(int count) : broad(4.0f) {
        std::mt19937 rng(kSeed);
        for (int i = 0; i < count; ++i) {
            shapes.push_back(RandomCollider(rng));
            broad.Insert(BroadPhase::Id(i), engine::Bounds(shapes.back()));
        }
        // Turret rays: from around the centre, level, outward, as long as a turret's reach.
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        std::uniform_real_distribution<float> near(-3.0f, 3.0f);
        for (int i = 0; i < 256; ++i) {
            const float a = angle(rng);
            const float x = near(rng);
            const float z = near(rng);
            // Cosine and sine give a direction of length 1, so distances along the ray are in
            // world units.
            rays.push_back({{x, 0.8f, z}, {std::cos(a), 0.0f, std::sin(a)}});
        }
    }

    std::vector<Shape> shapes;
    std::vector<Ray> rays;
    BroadPhase broad;
};

constexpr float kReach = 30.0f;

void BM_RaycastNearestThroughBroadPhase(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        // Masking with 255 works as modulo 256, the number of rays built, so the benchmark cycles
        // through them without a division.
        const Ray& ray = scene.rays[next++ & 255];
        float best = kReach;
        BroadPhase::Id bestId = 0;
        // The callback answers with the limit to use from then on. A hit at 12 cuts the reach of
        // 30 down to 12, so colliders farther off no longer matter; a miss has to hand the limit
        // back unchanged.
        scene.broad.QueryRay(ray, kReach, [&](BroadPhase::Id id, float limit) {
            if (const auto hit = engine::Raycast(ray, limit, scene.shapes[id])) {
                best = hit->distance;
                bestId = id;
                return best;
            }
            return limit;
        });
        // Marks the result as used, so the optimiser cannot drop the query being timed.
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(bestId);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastNearestThroughBroadPhase)->Arg(1000);

// The same rays tested against every collider, for comparison.
void BM_RaycastNearestBruteForce(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        const Ray& ray = scene.rays[next++ & 255];
        float best = kReach;
        for (const Shape& shape : scene.shapes) {
            // Passing the best distance so far as the limit means a later hit is a nearer one, so
            // no comparison is needed.
            if (const auto hit = engine::Raycast(ray, best, shape)) {
                best = hit->distance;
            }
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastNearestBruteForce)->Arg(1000);

// Boxes walking across the arena at enemy speed (one 60 Hz frame per step), bouncing off
// its edges.
struct Walkers {
    explicit Walkers(int count) : broad(4.0f) {
        std::mt19937 rng(kSeed);
        std::uniform_real_distribution<float> across(-kArena, kArena);
        // Up to 3 units a second on each axis, which is 0.05 per frame.
        std::uniform_real_distribution<float> speed(-3.0f / 60.0f, 3.0f / 60.0f);
        for (int i = 0; i < count; ++i) {
            const float x = across(rng);
            const float z = across(rng);
            const float vx = speed(rng);
            const float vz = speed(rng);
            centers.emplace_back(x, 1.0f, z);
            velocities.emplace_back(vx, 0.0f, vz);
            // BoundsOf reads centers[i], so the centre must be stored first.
            broad.Insert(BroadPhase::Id(i), BoundsOf(i));
        }
    }

    Aabb BoundsOf(int i) const { return {centers[i] - kHalf, centers[i] + kHalf}; }

    void Step() {
        for (std::size_t i = 0; i < centers.size(); ++i) {
            centers[i] += velocities[i];
            for (const int axis : {0, 2}) {
                // The position is not clamped; only the velocity turns. A walker going from 49.98
                // to 50.03 steps back to about 49.98 on the next frame.
                if (std::abs(centers[i][axis]) > kArena) {
                    velocities[i][axis] = -velocities[i][axis];
                }
            }
            broad.Update(BroadPhase::Id(i), BoundsOf(int(i)));
        }
    }

    static constexpr glm::vec3 kHalf{0.6f, 1.0f, 0.6f};
    std::vector<glm::vec3> centers;
    std::vector<glm::vec3> velocities;
    BroadPhase broad;
};

void BM_UpdateMovingAabbs(benchmark::State& state) {
    Walkers walkers(int(state.range(0)));
    for (auto _ : state) {
        walkers.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateMovingAabbs)->Arg(1000);

void BM_UpdateMovingAabbsAndCollectPairs(benchmark::State& state) {
    Walkers walkers(int(state.range(0)));
    std::int64_t pairs = 0;
    for (auto _ : state) {
        walkers.Step();
        walkers.broad.ForEachOverlappingPair([&](BroadPhase::Id, BroadPhase::Id) { ++pairs; });
    }
    benchmark::DoNotOptimize(pairs);
    // The total over all iterations divided by their number gives the average overlap count of a
    // frame.
    state.counters["pairs/frame"] = double(pairs) / double(state.iterations());
}
BENCHMARK(BM_UpdateMovingAabbsAndCollectPairs)->Arg(1000);

}  // namespace
