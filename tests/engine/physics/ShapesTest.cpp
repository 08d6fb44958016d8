// Bounding boxes of the shapes and the ray-slab test the broad phase relies on.
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::VecNear;

// A box with half extents of 1, turned 45 degrees about Y, has corners sqrt(2) from its centre
// along x and z, so those axes reach 1.414 either way. Y is the turning axis and keeps its half
// extent: 2 - 1 = 1 to 2 + 1 = 3.
TEST(ShapeBounds, HandComputed) {
    const Box diamond{
        {1, 2, 3}, glm::vec3(1), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))};
    const Aabb box = Bounds(diamond);
    EXPECT_TRUE(VecNear(box.min, {1 - 1.41421356f, 1, 3 - 1.41421356f}));
    EXPECT_TRUE(VecNear(box.max, {1 + 1.41421356f, 3, 3 + 1.41421356f}));

    // The bounds are the per-axis minimum and maximum of the two end points, widened by the
    // radius: z runs from 0 - 0.5 to 0.5 + 0.5.
    const Aabb capsule = Bounds(Capsule{{1, -2, 0}, {-1, 4, 0.5f}, 0.5f});
    EXPECT_TRUE(VecNear(capsule.min, {-1.5f, -2.5f, -0.5f}));
    EXPECT_TRUE(VecNear(capsule.max, {1.5f, 4.5f, 1.0f}));
}

// A turned box's bounds hold all eight corners and each of their faces touches one.
TEST(ShapeBounds, TurnedBoxBoundsAreTight) {
    physics_test::RandomShapes random(3u);
    for (int i = 0; i < 500; ++i) {
        const Box box{random.Point(10.0f), random.Extents(0.1f, 3.0f), random.Rotation()};
        const Aabb bounds = Bounds(box);
        // Starting inverted lets the first corner replace both values. The lower start for hi is
        // -max(), since numeric_limits<float>::min() is a tiny positive number.
        glm::vec3 lo(std::numeric_limits<float>::max());
        glm::vec3 hi(-std::numeric_limits<float>::max());
        for (int c = 0; c < 8; ++c) {
            // Bits 0, 1 and 2 of c pick the side on x, y and z, so c = 5 gives (1, -1, 1).
            const glm::vec3 sign(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
            const glm::vec3 corner = box.center + box.rotation * (sign * box.halfExtents);
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
        ASSERT_TRUE(VecNear(bounds.min, lo, 1e-4f)) << "case " << i;
        ASSERT_TRUE(VecNear(bounds.max, hi, 1e-4f)) << "case " << i;
    }
}

TEST(ShapeBounds, MergeAndTouchingOverlap) {
    const Aabb a{{0, 0, 0}, {1, 1, 1}};
    // Shares only the plane x = 1 with a, which must count as overlap.
    const Aabb touching{{1, 0, 0}, {2, 1, 1}};
    const Aabb apart{{1.001f, 0, 0}, {2, 1, 1}};
    EXPECT_TRUE(Overlaps(a, touching));
    EXPECT_FALSE(Overlaps(a, apart));
    EXPECT_FALSE(Overlaps(apart, a));
    const Aabb merged = Merge(a, Aabb{{-1, 0.5f, 0.5f}, {0.5f, 3, 0.5f}});
    EXPECT_TRUE(VecNear(merged.min, {-1, 0, 0}));
    EXPECT_TRUE(VecNear(merged.max, {1, 3, 1}));
}

struct EntryCase {
    std::string name;
    Ray ray;
    float maxDistance;
    std::optional<float> entry;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class RayEntryTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(RayEntryTable, MatchesHandComputed) {
    const Aabb box{{-1, -1, 4}, {1, 1, 6}};
    const EntryCase& c = GetParam();
    const std::optional<float> entry = RayEntry(c.ray, c.maxDistance, box);
    // Stops here on a mismatch, so c.entry holds a value whenever it is dereferenced below.
    ASSERT_EQ(entry.has_value(), c.entry.has_value());
    if (entry) {
        EXPECT_NEAR(*entry, *c.entry, 1e-6f);
    }
}

const glm::vec3 kForward(0, 0, 1);

// A start inside the box enters at 0, not at a negative distance, while a negative maximum rejects
// even that start. The parallel rays have zero x and y directions, so only their origin decides: x
// = 1 lies on the face and hits, 1.01 misses.
INSTANTIATE_TEST_SUITE_P(
    Slabs, RayEntryTable,
    ::testing::Values(EntryCase{"Front", {{0, 0, 0}, kForward}, 10, 4.0f},
                      EntryCase{"StartsInsideEntersAtZero", {{0, 0, 5}, -kForward}, 10, 0.0f},
                      EntryCase{"ExactlyAtMax", {{0, 0, 0}, kForward}, 4, 4.0f},
                      EntryCase{"ShortOfIt", {{0, 0, 0}, kForward}, 3.99f, std::nullopt},
                      EntryCase{"Behind", {{0, 0, 7}, kForward}, 10, std::nullopt},
                      EntryCase{"ParallelAlongFace", {{1, 1, 0}, kForward}, 10, 4.0f},
                      EntryCase{"ParallelOutside", {{1.01f, 0, 0}, kForward}, 10, std::nullopt},
                      EntryCase{"NegativeMax", {{0, 0, 5}, kForward}, -1, std::nullopt},
                      EntryCase{"InfiniteMax",
                                {{0, 0, -100}, kForward},
                                std::numeric_limits<float>::infinity(),
                                104.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
