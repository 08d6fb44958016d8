// Exact ray casts against each shape, against hand-computed hits.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::Distance;
using physics_test::VecNear;

constexpr float kRoot2 = 1.41421356f;
constexpr float kHalfRoot2 = 0.70710678f;
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

struct ExpectedHit {
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
};

struct RayCase {
    std::string name;
    Shape shape;
    Ray ray;
    float maxDistance;
    std::optional<ExpectedHit> expected;
};

// Just below `value`: the smallest step that must turn a hit into a miss.
float Below(float value) {
    return std::nextafter(value, 0.0f);
}

const Sphere kSphere{{0.0f, 0.0f, 5.0f}, 1.0f};
const Box kBox{{0.0f, 0.0f, 5.0f}, {2.0f, 1.0f, 0.5f}, glm::identity<glm::quat>()};
const Box kDiamond{
    {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))};
// Turned a quarter about X: its local y (0.5) now spans world z, its local z (2) world y.
const Box kStanding{{0.0f, 0.0f, 5.0f},
                    {1.0f, 0.5f, 2.0f},
                    glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))};
const Capsule kCapsule{{-2.0f, 0.0f, 5.0f}, {2.0f, 0.0f, 5.0f}, 1.0f};

std::vector<RayCase> Cases() {
    const glm::vec3 o(0.0f);
    return {
        {"SphereFront", kSphere, {o, kForward}, 10, ExpectedHit{4, {0, 0, 4}, {0, 0, -1}}},
        {"SphereOffCentre",
         kSphere,
         {{0.6f, 0, 0}, kForward},
         10,
         ExpectedHit{4.2f, {0.6f, 0, 4.2f}, {0.6f, 0, -0.8f}}},
        {"SphereDiagonal",
         Sphere{{3, 0, 3}, 1},
         {o, glm::normalize(glm::vec3(1, 0, 1))},
         10,
         ExpectedHit{3 * kRoot2 - 1,
                     glm::vec3(3 - kHalfRoot2, 0, 3 - kHalfRoot2),
                     {-kHalfRoot2, 0, -kHalfRoot2}}},
        {"SphereTangent", kSphere, {{1, 0, 0}, kForward}, 10, ExpectedHit{5, {1, 0, 5}, {1, 0, 0}}},
        {"SphereJustPastTangent", kSphere, {{1.0001f, 0, 0}, kForward}, 10, std::nullopt},
        {"SphereExactlyAtMax", kSphere, {o, kForward}, 4, ExpectedHit{4, {0, 0, 4}, {0, 0, -1}}},
        {"SphereJustBeyondMax", kSphere, {o, kForward}, Below(4), std::nullopt},
        {"SphereBehind", kSphere, {{0, 0, 10}, kForward}, 10, std::nullopt},
        {"SphereFromInside", kSphere, {{0, 0, 5.5f}, kForward}, 10, std::nullopt},
        {"SphereFromInsideBackwards", kSphere, {{0, 0, 5.5f}, -kForward}, 10, std::nullopt},
        {"SphereOnSurfaceInwards",
         kSphere,
         {{0, 0, 4}, kForward},
         10,
         ExpectedHit{0, {0, 0, 4}, {0, 0, -1}}},
        {"SphereOnSurfaceOutwards", kSphere, {{0, 0, 4}, -kForward}, 10, std::nullopt},

        {"BoxFront", kBox, {o, kForward}, 10, ExpectedHit{4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BoxSideFace",
         kBox,
         {{-10, 0.5f, 5}, {1, 0, 0}},
         20,
         ExpectedHit{8, {-2, 0.5f, 5}, {-1, 0, 0}}},
        {"BoxFromAbove", kBox, {{1, 9, 5}, {0, -1, 0}}, 20, ExpectedHit{8, {1, 1, 5}, {0, 1, 0}}},
        {"BoxGrazingSideFace",
         kBox,
         {{2, 0, 0}, kForward},
         10,
         ExpectedHit{4.5f, {2, 0, 4.5f}, {0, 0, -1}}},
        {"BoxJustOutsideSideFace", kBox, {{2.0001f, 0, 0}, kForward}, 10, std::nullopt},
        {"BoxExactlyAtMax", kBox, {o, kForward}, 4.5f, ExpectedHit{4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BoxJustBeyondMax", kBox, {o, kForward}, Below(4.5f), std::nullopt},
        {"BoxBehind", kBox, {{0, 0, 10}, kForward}, 10, std::nullopt},
        {"BoxFromInside", kBox, {{1.5f, 0.5f, 5}, kForward}, 10, std::nullopt},
        {"BoxOnFaceInwards",
         kBox,
         {{0, 0, 4.5f}, kForward},
         10,
         ExpectedHit{0, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BoxOnFaceOutwards", kBox, {{0, 0, 4.5f}, -kForward}, 10, std::nullopt},
        // Turned 45 degrees about Y the box shows two faces to the ray; at x = 0.5 it enters
        // through the face whose normal is the box's own +x, (cos 45, 0, -sin 45).
        {"RotatedBoxFace",
         kDiamond,
         {{0.5f, 0, 0}, kForward},
         10,
         ExpectedHit{5.5f - kRoot2, {0.5f, 0, 5.5f - kRoot2}, {kHalfRoot2, 0, -kHalfRoot2}}},
        {"RotatedBoxOtherFace",
         kDiamond,
         {{-0.5f, 0, 0}, kForward},
         10,
         ExpectedHit{5.5f - kRoot2, {-0.5f, 0, 5.5f - kRoot2}, {-kHalfRoot2, 0, -kHalfRoot2}}},
        // The unturned box would be hit at y = 0.5; turned, its top is at y = 2.
        {"RotatedBoxSwapsExtents",
         kStanding,
         {{0, 10, 5}, {0, -1, 0}},
         20,
         ExpectedHit{8, {0, 2, 5}, {0, 1, 0}}},
        {"RotatedBoxMissesWhereUnturnedWouldHit",
         kStanding,
         {{0, 10, 5.7f}, {0, -1, 0}},
         20,
         std::nullopt},

        {"CapsuleSide",
         kCapsule,
         {{1.5f, 0, 0}, kForward},
         10,
         ExpectedHit{4, {1.5f, 0, 4}, {0, 0, -1}}},
        {"CapsuleEndCap",
         kCapsule,
         {{2.6f, 0, 0}, kForward},
         10,
         ExpectedHit{4.2f, {2.6f, 0, 4.2f}, {0.6f, 0, -0.8f}}},
        {"CapsuleAlongAxis",
         kCapsule,
         {{-10, 0, 5}, {1, 0, 0}},
         20,
         ExpectedHit{7, {-3, 0, 5}, {-1, 0, 0}}},
        {"CapsuleSideTangent",
         kCapsule,
         {{0, 1, 0}, kForward},
         10,
         ExpectedHit{5, {0, 1, 5}, {0, 1, 0}}},
        {"CapsuleJustPastSide", kCapsule, {{0, 1.0001f, 0}, kForward}, 10, std::nullopt},
        {"CapsuleJustPastEnd", kCapsule, {{3.0001f, 0, 0}, kForward}, 10, std::nullopt},
        {"CapsuleExactlyAtMax",
         kCapsule,
         {{1.5f, 0, 0}, kForward},
         4,
         ExpectedHit{4, {1.5f, 0, 4}, {0, 0, -1}}},
        {"CapsuleJustBeyondMax", kCapsule, {{1.5f, 0, 0}, kForward}, Below(4), std::nullopt},
        {"CapsuleFromInsideSide", kCapsule, {{0, 0, 5}, kForward}, 10, std::nullopt},
        {"CapsuleFromInsideCap", kCapsule, {{2.5f, 0, 5}, {1, 0, 0}}, 10, std::nullopt},
        // Looking along the axis from inside, the far end sphere is entered from within.
        {"CapsuleFromInsideAlongAxis", kCapsule, {{0, 0, 5}, {1, 0, 0}}, 10, std::nullopt},
        {"CapsuleFromInsideCapAlongAxis", kCapsule, {{2.5f, 0, 5}, {-1, 0, 0}}, 10, std::nullopt},
        {"CapsuleBehind", kCapsule, {{0, 0, 7}, kForward}, 10, std::nullopt},
        {"StandingCapsuleTopCap",
         Capsule{{0, 0, 5}, {0, 3, 5}, 1},
         {{0, 10, 5}, {0, -1, 0}},
         10,
         ExpectedHit{6, {0, 4, 5}, {0, 1, 0}}},
        {"PointCapsuleIsASphere",
         Capsule{{0, 0, 5}, {0, 0, 5}, 1},
         {o, kForward},
         10,
         ExpectedHit{4, {0, 0, 4}, {0, 0, -1}}},
    };
}

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastTable : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastTable, MatchesHandComputedHit) {
    const RayCase& c = GetParam();
    const std::optional<RayHit> hit = Raycast(c.ray, c.maxDistance, c.shape);
    ASSERT_EQ(hit.has_value(), c.expected.has_value());
    if (!hit) {
        return;
    }
    EXPECT_NEAR(hit->distance, c.expected->distance, 1e-5f);
    EXPECT_TRUE(VecNear(hit->point, c.expected->point));
    EXPECT_TRUE(VecNear(hit->normal, c.expected->normal));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Random rays at random turned shapes: a hit must lie on the surface with nothing of the
// shape before it, and its normal must point straight out (one step along it is exactly
// one step away from the shape, which holds for any outward normal of a convex shape).
// A miss must stay outside all along. This covers orientations no table can.
TEST(RaycastProperties, HitsLieOnTheSurfaceAndMissesStayOutside) {
    physics_test::RandomShapes random(20240611u);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Shape shape = random.Around(random.Point(2.0f), 2.0f);
        Ray ray{random.Point(8.0f), {}};
        if (Distance(ray.origin, shape) <= 0.0f) {
            continue;  // starts inside: covered by the table
        }
        // Aim near the shape so that about half of the rays hit.
        ray.direction = glm::normalize(random.Point(2.5f) - ray.origin);
        const float maxDistance = 20.0f;
        const std::optional<RayHit> hit = Raycast(ray, maxDistance, shape);
        const float end = hit ? hit->distance : maxDistance;
        for (int k = 0; k < 100; ++k) {
            const float t = end * float(k) / 100.0f;
            ASSERT_GT(Distance(ray.At(t), shape), -1e-4f) << "entered before the hit, case " << i;
        }
        if (!hit) {
            continue;
        }
        ++hits;
        EXPECT_TRUE(VecNear(hit->point, ray.At(hit->distance)));
        EXPECT_NEAR(Distance(hit->point, shape), 0.0f, 1e-4f) << "case " << i;
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
        EXPECT_LE(glm::dot(hit->normal, ray.direction), 1e-4f) << "normal faces away, case " << i;
        EXPECT_NEAR(Distance(hit->point + hit->normal * 0.01f, shape), 0.01f, 1e-4f)
            << "normal is not outward, case " << i;
    }
    EXPECT_GT(hits, 500);  // the aim above must keep this meaningful
}

TEST(RaycastProperties, MaxDistanceMayBeInfinite) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const Shape& shape : {Shape{kSphere}, Shape{kBox}, Shape{kCapsule}}) {
        const auto hit = Raycast({{0.0f, 0.0f, -1e6f}, kForward}, inf, shape);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.z, 4.0f, 0.5f);
    }
}

}  // namespace
}  // namespace engine
