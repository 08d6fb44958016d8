// The broad phase must find exactly what a brute-force search finds, and let a ray query
// stop at the nearest exact hit.
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/BroadPhase.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using Id = BroadPhase::Id;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Nearest {
    Id id = 0;
    float distance = kInfinity;
    bool found = false;

    // Keeps the closer hit; equal distances go to the lower id, so that the answer does
    // not depend on visiting order.
    void Offer(Id candidate, const std::optional<RayHit>& hit) {
        if (hit &&
            (!found || hit->distance < distance || (hit->distance == distance && candidate < id))) {
            id = candidate;
            distance = hit->distance;
            found = true;
        }
    }
};

Nearest CastThrough(const BroadPhase& broad, const std::map<Id, Shape>& shapes, const Ray& ray,
                    float maxDistance, std::vector<Id>* visited = nullptr) {
    Nearest nearest;
    broad.QueryRay(ray, maxDistance, [&](Id id, float limit) {
        if (visited) {
            visited->push_back(id);
        }
        nearest.Offer(id, Raycast(ray, limit, shapes.at(id)));
        return nearest.found ? nearest.distance : limit;
    });
    return nearest;
}

TEST(BroadPhaseRay, FindsTheNearestOfTwoAndSkipsWhatLiesBeyond) {
    BroadPhase broad(4.0f);
    const std::map<Id, Shape> shapes = {
        {1, Sphere{{0, 0, 20}, 1}},  // further along, inserted first
        {2, Sphere{{0, 0, 8}, 1}},
        // A wall far bigger than the grid's cells, also beyond the nearest hit.
        {3, Box{{0, 0, 40}, {500, 500, 1}, glm::identity<glm::quat>()}},
        // Its bounding box lies on the ray but the sphere itself is off to the side.
        {4, Sphere{{1.9f, 1.9f, 5}, 2.0f}},
    };
    for (const auto& [id, shape] : shapes) {
        broad.Insert(id, Bounds(shape));
    }
    std::vector<Id> visited;
    const Nearest nearest = CastThrough(broad, shapes, {{0, 0, 0}, {0, 0, 1}}, 100, &visited);
    ASSERT_TRUE(nearest.found);
    EXPECT_EQ(nearest.id, 2u);
    EXPECT_FLOAT_EQ(nearest.distance, 7.0f);
    EXPECT_EQ(std::set<Id>(visited.begin(), visited.end()), (std::set<Id>{2, 4}));
}

TEST(BroadPhaseRay, NegativeLimitEndsTheWalk) {
    BroadPhase broad(1.0f);
    for (Id id = 0; id < 10; ++id) {
        broad.Insert(id, Bounds(Sphere{{0, 0, 2.0f + 2.0f * float(id)}, 0.5f}));
    }
    int calls = 0;
    broad.QueryRay({{0, 0, 0}, {0, 0, 1}}, 100, [&](Id, float) {
        ++calls;
        return -1.0f;
    });
    EXPECT_EQ(calls, 1);
}

// Small boxes strung along a ray, and a wall too big for the grid crossing it midway:
// whatever the insertion order and direction, the walk meets them nearest first.
TEST(BroadPhaseRay, VisitsCandidatesInOrderAlongTheRay) {
    const glm::vec3 directions[] = {
        {1, 0, 0}, {0, -1, 0}, {1, 1, 1}, {-1, 0.5f, 0.25f}, {0.3f, -0.2f, -1}};
    for (const glm::vec3& raw : directions) {
        const glm::vec3 d = glm::normalize(raw);
        const glm::vec3 origin(0.3f, -0.2f, 0.1f);
        // Cells well under the spacing of the boxes, so that cell order is distance order.
        BroadPhase broad(0.5f);
        std::vector<Id> order = {7, 2, 9, 0, 5, 3, 8, 1, 6, 4};  // insertion order
        for (const Id k : order) {
            broad.Insert(k, Bounds(Sphere{origin + d * (2.0f + 2.0f * float(k)), 0.2f}));
        }
        // The wall faces the ray 9 units out, between boxes 3 (at 8) and 4 (at 10).
        const glm::quat facing = glm::rotation(glm::vec3(0, 0, 1), d);
        broad.Insert(100, Bounds(Box{origin + d * 9.0f, {300, 300, 0.01f}, facing}));
        std::vector<Id> visited;
        broad.QueryRay({origin, d}, 100, visited);
        const auto at = [&](Id id) {
            return std::find(visited.begin(), visited.end(), id) - visited.begin();
        };
        // Facing an axis the wall's box starts at 9; slanted, its box is wide and starts
        // earlier, but never after 9.
        ASSERT_LT(at(100), std::ssize(visited));
        EXPECT_LT(at(100), at(4)) << "direction " << raw.x << " " << raw.y << " " << raw.z;
        if (glm::length(glm::abs(d) - glm::vec3(1, 0, 0)) < 1e-6f ||
            glm::length(glm::abs(d) - glm::vec3(0, 1, 0)) < 1e-6f) {
            EXPECT_GT(at(100), at(3));
        }
        visited.erase(visited.begin() + at(100));
        EXPECT_EQ(visited, (std::vector<Id>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}))
            << "direction " << raw.x << " " << raw.y << " " << raw.z;
    }
}

// A seeded scene of mostly small shapes plus shapes too big for the grid, shapes beyond
// its key range, coordinates on cell boundaries, moves, removals and re-insertions; after
// each round every query must equal the brute-force answer.
class BroadPhaseVsBruteForce : public ::testing::Test {
protected:
    static constexpr float kCell = 2.0f;

    Shape RandomShape() {
        const int kind = random_.Int(0, 99);
        if (kind < 3) {
            return random_.Around(random_.Point(30.0f), 3000.0f);  // covers the arena
        }
        if (kind < 6) {
            // Far beyond the grid's key range (2^20 cells).
            return random_.Around(random_.Point(1.0f) * 5e6f, 2.0f);
        }
        if (kind < 16) {
            return random_.Around(random_.Point(30.0f), random_.Uniform(5.0f, 15.0f));
        }
        if (kind < 40) {
            // Faces right on cell boundaries.
            const glm::vec3 c = OnBoundary(random_.Point(20.0f));
            const glm::vec3 half = glm::vec3{float(random_.Int(1, 3)), float(random_.Int(1, 2)),
                                             float(random_.Int(1, 3))} *
                                   kCell;
            return Box{c, half, glm::identity<glm::quat>()};
        }
        return random_.Around(random_.Point(30.0f), random_.Uniform(0.2f, 2.0f));
    }

    // The nearest cell boundary on each axis.
    glm::vec3 OnBoundary(const glm::vec3& p) const {
        const float origin = broad_.CellBoundary(0);
        return glm::round((p - origin) / kCell) * kCell + origin;
    }

    // Through Insert, Update by id or, for an id Insert gave a handle for, Move by the
    // handle.
    void Place(Id id, const Shape& shape) {
        shapes_[id] = shape;
        if (random_.Int(0, 1) == 0) {
            const BroadPhase::Handle handle = broad_.Insert(id, Bounds(shape));
            const auto known = handles_.find(id);
            if (known != handles_.end()) {
                EXPECT_EQ(handle, known->second) << "an item keeps its handle";
            }
            handles_[id] = handle;
            return;
        }
        const auto known = handles_.find(id);
        if (known != handles_.end() && random_.Int(0, 1) == 0) {
            broad_.Move(known->second, Bounds(shape));
        } else {
            broad_.Update(id, Bounds(shape));
        }
    }
    void Remove(Id id) {
        EXPECT_TRUE(broad_.Remove(id));
        shapes_.erase(id);
        handles_.erase(id);
    }

    Shape Moved(const Shape& shape) {
        const glm::vec3 step =
            random_.Int(0, 9) == 0 ? random_.Point(30.0f) : random_.Point(0.3f);  // teleport
        return std::visit(
            [&](auto s) -> Shape {
                if constexpr (std::is_same_v<decltype(s), Capsule>) {
                    s.a += step;
                    s.b += step;
                } else {
                    s.center += step;
                }
                return s;
            },
            shape);
    }

    Ray RandomRay() {
        Ray ray{random_.Point(40.0f), random_.Direction()};
        switch (random_.Int(0, 3)) {
            case 0: {  // along an axis, from a cell boundary
                ray.origin = OnBoundary(ray.origin);
                glm::vec3 axis(0.0f);
                axis[random_.Int(0, 2)] = random_.Int(0, 1) ? 1.0f : -1.0f;
                ray.direction = axis;
                break;
            }
            case 1:  // through cell corners
                ray.origin = OnBoundary(ray.origin);
                ray.direction = glm::normalize(glm::vec3(random_.Int(0, 1) ? 1 : -1, 1, 0));
                break;
            default:
                break;
        }
        return ray;
    }

    float RandomLength() {
        const float lengths[] = {0.0f, 5.0f, 30.0f, 100.0f, kInfinity};
        return lengths[random_.Int(0, 4)];
    }

    Aabb RandomBox() {
        switch (random_.Int(0, 9)) {
            case 0:  // everything
                return {glm::vec3(-kInfinity), glm::vec3(kInfinity)};
            case 1:  // beyond the grid's key range
                return {glm::vec3(-1e7f), glm::vec3(1e7f, 1e7f, 0.0f)};
            default:
                break;
        }
        const glm::vec3 c = random_.Point(35.0f);
        const glm::vec3 half = random_.Extents(0.0f, random_.Int(0, 4) == 0 ? 40.0f : 4.0f);
        return {c - half, c + half};
    }

    void ExpectSameAsBruteForce() {
        for (int q = 0; q < 60; ++q) {
            const Ray ray = RandomRay();
            const float length = RandomLength();

            std::vector<Id> expectedCandidates;
            Nearest expected;
            for (const auto& [id, shape] : shapes_) {
                if (RayEntry(ray, length, Bounds(shape))) {
                    expectedCandidates.push_back(id);
                }
                expected.Offer(id, Raycast(ray, length, shape));
            }
            std::vector<Id> candidates;
            broad_.QueryRay(ray, length, candidates);
            std::sort(candidates.begin(), candidates.end());
            ASSERT_EQ(candidates, expectedCandidates) << "ray query " << q;

            const Nearest nearest = CastThrough(broad_, shapes_, ray, length);
            ASSERT_EQ(nearest.found, expected.found) << "ray query " << q;
            if (expected.found) {
                EXPECT_EQ(nearest.id, expected.id) << "ray query " << q;
                EXPECT_EQ(nearest.distance, expected.distance);
            }
        }
        for (int q = 0; q < 30; ++q) {
            const Aabb box = RandomBox();
            std::vector<Id> expected;
            for (const auto& [id, shape] : shapes_) {
                if (Overlaps(Bounds(shape), box)) {
                    expected.push_back(id);
                }
            }
            std::vector<Id> found;
            broad_.QueryOverlaps(box, found);
            ASSERT_EQ(found, expected) << "overlap query " << q;
        }
        std::vector<std::pair<Id, Id>> expectedPairs;
        for (auto a = shapes_.begin(); a != shapes_.end(); ++a) {
            for (auto b = std::next(a); b != shapes_.end(); ++b) {
                if (Overlaps(Bounds(a->second), Bounds(b->second))) {
                    expectedPairs.emplace_back(a->first, b->first);
                }
            }
        }
        std::vector<std::pair<Id, Id>> pairs;
        broad_.ForEachOverlappingPair([&](Id a, Id b) { pairs.emplace_back(a, b); });
        ASSERT_EQ(pairs, expectedPairs);
        EXPECT_EQ(broad_.Size(), shapes_.size());
    }

    physics_test::RandomShapes random_{424242u};
    BroadPhase broad_{kCell};
    std::map<Id, Shape> shapes_;
    std::map<Id, BroadPhase::Handle> handles_;
};

TEST_F(BroadPhaseVsBruteForce, AgreesThroughMovesRemovalsAndReinsertions) {
    Id nextId = 1000;  // sparse, large ids
    for (int i = 0; i < 250; ++i) {
        Place(nextId += Id(random_.Int(1, 50)), RandomShape());
    }
    ExpectSameAsBruteForce();
    for (int round = 0; round < 6; ++round) {
        std::vector<Id> ids;
        for (const auto& entry : shapes_) {
            ids.push_back(entry.first);
        }
        for (const Id id : ids) {
            const int roll = random_.Int(0, 19);
            if (roll == 0) {
                Remove(id);
            } else if (roll == 1) {
                Place(id, RandomShape());  // same id, new shape anywhere
            } else if (roll < 12) {
                Place(id, Moved(shapes_[id]));
            }
        }
        for (int i = 0; i < 15; ++i) {
            Place(nextId += Id(random_.Int(1, 50)), RandomShape());
        }
        EXPECT_FALSE(broad_.Remove(7u));  // never inserted
        ExpectSameAsBruteForce();
        if (HasFatalFailure()) {
            return;
        }
    }
    broad_.Clear();
    shapes_.clear();
    handles_.clear();
    ExpectSameAsBruteForce();
}

}  // namespace
}  // namespace engine
