// Overlap tests for triggers: hand-made boundary cases, then random cases against slow
// reference methods written independently of the library.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::Distance;
using physics_test::RandomShapes;

// Half the diagonal of a square with half side 1, so a unit cube turned 45 degrees reaches this
// far from its centre. The expected values for turned boxes are built from it.
constexpr float kRoot2 = 1.41421356f;
const glm::vec3 kX(1, 0, 0);
const glm::vec3 kY(0, 1, 0);
const glm::vec3 kZ(0, 0, 1);

// The axis must have unit length, since angleAxis does not normalise it; the callers here pass kX,
// kY or kZ.
glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// `half` is a half extent, so the default cube has sides of 2 and spans centre - 1 to centre + 1
// on each axis when not turned.
Box Cube(const glm::vec3& center, float half = 1.0f,
         glm::quat rotation = glm::identity<glm::quat>()) {
    return {center, glm::vec3(half), rotation};
}

struct OverlapCase {
    std::string name;
    Shape a;
    Shape b;
    bool overlaps;
};

std::vector<OverlapCase> Cases() {
    // With its caps this capsule reaches from x = -2.5 to x = 2.5.
    const Capsule alongX{{-2, 0, 0}, {2, 0, 0}, 0.5f};
    // A cube turned 45 degrees about Y is a diamond in the XZ plane; its corner edges
    // lie at distance sqrt(2) from its centre.
    const glm::quat diamond = Turn(45, kY);
    // Two cubes turned so that one's top edge runs along Z and the other's bottom edge
    // along X; stacked, only the cross product of those edges (world Y) can separate them.
    const auto edgeOnEdge = [](float gap) {
        // Each turned cube reaches sqrt(2) towards the other, so centres 2*sqrt(2) + gap apart
        // leave exactly `gap` between the edges: 0.01 separates them, -0.01 makes them cross.
        return std::pair<Shape, Shape>{Cube({0, 0, 0}, 1, Turn(45, kZ)),
                                       Cube({0, 2 * kRoot2 + gap, 0}, 1, Turn(45, kX))};
    };
    // Shapes that just touch count as overlapping. Where the exact limit is irrational, a pair of
    // cases brackets it: a sphere at (2, 2, 0) is sqrt(2) = 1.4142 from the cube edge at (1, 1),
    // so radius 1.41 misses and 1.42 touches. Likewise the diamond's corner is 2 - 1.4142 = 0.586
    // from (2, 0, 0), between 0.58 and 0.59, and the capsule end case needs sqrt(1 + 2.25) - 0.5 =
    // 1.303, between 1.3 and 1.31.
    std::vector<OverlapCase> cases = {
        {"SpheresTouching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        {"SpheresApart", Sphere{{0, 0, 0}, 1}, Sphere{{2.0001f, 0, 0}, 1}, false},
        {"SphereInsideSphere", Sphere{{0, 0, 0}, 3}, Sphere{{0.5f, 0, 0}, 0.1f}, true},

        // Near a box edge the bounding boxes overlap long before the shapes do.
        {"SphereNearBoxEdgeApart", Sphere{{2, 2, 0}, 1.41f}, Cube({0, 0, 0}), false},
        {"SphereNearBoxEdgeTouching", Sphere{{2, 2, 0}, 1.42f}, Cube({0, 0, 0}), true},
        {"SphereOnBoxFace", Sphere{{0, 0, 3}, 2}, Cube({0, 0, 0}), true},
        {"SphereInsideBox", Sphere{{0.2f, 0, 0}, 0.1f}, Cube({0, 0, 0}), true},
        {"SphereNearTurnedBoxCorner", Sphere{{2, 0, 0}, 0.58f}, Cube({0, 0, 0}, 1, diamond), false},
        {"SphereTouchingTurnedBoxCorner", Sphere{{2, 0, 0}, 0.59f}, Cube({0, 0, 0}, 1, diamond),
         true},

        {"SphereTouchingCapsuleSide", Sphere{{0, 1.5f, 0}, 1}, alongX, true},
        {"SphereNearCapsuleEnd", Sphere{{3, 1.5f, 0}, 1.3f}, alongX, false},
        {"SphereTouchingCapsuleEnd", Sphere{{3, 1.5f, 0}, 1.31f}, alongX, true},

        {"BoxesSameCentre", Cube({0, 0, 0}), Cube({0, 0, 0}, 0.5f, Turn(30, kZ)), true},
        {"BoxesFaceTouching", Cube({0, 0, 0}), Cube({2, 0, 0}), true},
        {"BoxesFaceApart", Cube({0, 0, 0}), Cube({2.001f, 0, 0}), false},
        {"BoxInsideBox", Cube({0, 0, 0}, 3), Cube({0.5f, 0.5f, 0}, 0.2f, Turn(20, kX)), true},
        // Diamonds side by side along their shared diagonal: the bounding boxes overlap, but
        // along that diagonal (a face normal of both) the centres are 2*sqrt(2) > 1 + 1 apart.
        {"TurnedBoxesAabbOverlapOnly", Cube({0, 0, 0}, 1, diamond), Cube({2, 0, 2}, 1, diamond),
         false},
        {"TurnedBoxesOverlapping", Cube({0, 0, 0}, 1, diamond), Cube({1.3f, 0, 1.3f}, 1, diamond),
         true},
        {"EdgeOnEdgeApart", edgeOnEdge(0.01f).first, edgeOnEdge(0.01f).second, false},
        {"EdgeOnEdgeCrossing", edgeOnEdge(-0.01f).first, edgeOnEdge(-0.01f).second, true},

        {"CapsuleOverBoxApart", Capsule{{-5, 2, 0}, {5, 2, 0}, 0.99f}, Cube({0, 0, 0}), false},
        {"CapsuleOverBoxTouching", Capsule{{-5, 2, 0}, {5, 2, 0}, 1}, Cube({0, 0, 0}), true},
        {"CapsuleAlongBoxEdgeApart", Capsule{{2, 2, -5}, {2, 2, 5}, 1.41f}, Cube({0, 0, 0}), false},
        {"CapsuleAlongBoxEdgeTouching", Capsule{{2, 2, -5}, {2, 2, 5}, 1.42f}, Cube({0, 0, 0}),
         true},
        {"CapsuleThroughBox", Capsule{{-9, 0.5f, 0.5f}, {9, -0.5f, 0}, 0.01f}, Cube({0, 0, 0}),
         true},
        {"CapsuleInsideBox", Capsule{{-0.5f, 0, 0}, {0.5f, 0, 0}, 0.1f}, Cube({0, 0, 0}), true},
        {"CapsuleEndNearBoxFace", Capsule{{0, 0, 1.5f}, {0, 0, 9}, 0.49f}, Cube({0, 0, 0}), false},
        {"CapsuleNearTurnedBoxEdge", Capsule{{-3, 0, 1.5f}, {3, 0, 1.5f}, 0.08f},
         Cube({0, 0, 0}, 1, diamond), false},
        {"CapsuleTouchingTurnedBoxEdge", Capsule{{-3, 0, 1.5f}, {3, 0, 1.5f}, 0.09f},
         Cube({0, 0, 0}, 1, diamond), true},

        {"CapsulesCrossingTouching", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.5f},
         Capsule{{0, 1, -1}, {0, 1, 1}, 0.5f}, true},
        {"CapsulesCrossingApart", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.49f},
         Capsule{{0, 1, -1}, {0, 1, 1}, 0.5f}, false},
        {"CapsulesParallelTouching", Capsule{{-1, 0, 0}, {1, 0, 0}, 1},
         Capsule{{-1, 2, 0}, {1, 2, 0}, 1}, true},
        {"CapsulesParallelApart", Capsule{{-1, 0, 0}, {1, 0, 0}, 1},
         Capsule{{-1, 2, 0}, {1, 2, 0}, 0.99f}, false},
        {"CapsulesEndToEndTouching", Capsule{{-1, 0, 0}, {1, 0, 0}, 1},
         Capsule{{3, 0, 0}, {5, 0, 0}, 1}, true},
        {"CapsulesEndToEndApart", Capsule{{-1, 0, 0}, {1, 0, 0}, 1},
         Capsule{{3, 0, 0}, {5, 0, 0}, 0.99f}, false},
        {"CapsulesSkewEndsApart", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.7f},
         Capsule{{2, 1, 0}, {4, 3, 0}, 0.7f}, false},
        {"CapsulesSkewEndsTouching", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.71f},
         Capsule{{2, 1, 0}, {4, 3, 0}, 0.71f}, true},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverlapCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapTable : public ::testing::TestWithParam<OverlapCase> {};

// Both argument orders are run, so an answer that depends on which shape comes first fails even if
// one order is right.
TEST_P(OverlapTable, MatchesHandComputedAnswerEitherWayRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, OverlapTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// --- Slow references -------------------------------------------------------------------

// Does the segment p-q touch the solid box, scaled about its centre? Clipped in box space.
bool SegmentTouchesBox(const glm::vec3& p, const glm::vec3& q, const Box& box, float scale) {
    // The conjugate undoes the rotation only because the quaternion has unit length.
    const glm::quat toLocal = glm::conjugate(box.rotation);
    const glm::vec3 a = toLocal * (p - box.center);
    const glm::vec3 d = toLocal * (q - box.center) - a;
    const glm::vec3 h = box.halfExtents * scale;
    // [t0, t1] is the part of the segment still inside all slabs checked so far, with 0 at p and 1
    // at q.
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by almost zero below. It is either
        // outside the slab along its whole length, or the slab sets no limit.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(a[i]) > h[i]) {
                return false;
            }
            continue;
        }
        // Where the line crosses the two faces; the sign of d[i] decides which comes first, hence
        // the min and max. With a = -2, d = 4 and h = 1, u is 0.25 and v is 0.75.
        const float u = (-h[i] - a[i]) / d[i];
        const float v = (h[i] - a[i]) / d[i];
        t0 = std::max(t0, std::min(u, v));
        t1 = std::min(t1, std::max(u, v));
        // Equal ends leave a single shared point, which still counts as touching.
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// Two convex solids meet exactly when an edge of one touches the other: every corner of
// their intersection lies on such an edge.
bool ReferenceBoxesOverlap(const Box& a, const Box& b, float scale) {
    const auto anyEdgeTouches = [scale](const Box& from, const Box& other) {
        std::array<glm::vec3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            // Each bit of the index picks the sign on one axis, so corner 5 is (+1, -1, +1).
            const glm::vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            corners[i] = from.center + from.rotation * (sign * from.halfExtents * scale);
        }
        for (int i = 0; i < 8; ++i) {
            for (const int bit : {1, 2, 4}) {
                // An edge joins two corners that differ in one bit. Starting only from the corner
                // where that bit is clear visits each of the 12 edges once.
                if (!(i & bit) && SegmentTouchesBox(corners[i], corners[i | bit], other, scale)) {
                    return true;
                }
            }
        }
        return false;
    };
    // Both directions are needed: when a small box lies wholly inside a large one, the large box's
    // edges miss it, and only the small box's edges touch the other solid.
    return anyEdgeTouches(a, b) || anyEdgeTouches(b, a);
}

// Minimum of a convex function on [0, 1] by ternary search.
template <class F>
float MinimumOnUnit(F&& f) {
    float lo = 0.0f;
    float hi = 1.0f;
    // Each round keeps two thirds of the interval, so 80 rounds shrink it far below float
    // precision.
    for (int i = 0; i < 80; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        // For a convex function the minimum cannot lie beyond the higher of the two probes, so
        // that outer third can go. On a tie it lies between them, and either cut keeps it.
        if (f(m1) < f(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    // The search may stop just short of an end, so both ends are also tried exactly.
    return std::min({f(lo), f(0.0f), f(1.0f)});
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float s) {
    return a + (b - a) * s;
}

float ReferenceSegmentBoxDistance(const Capsule& c, const Box& box) {
    // Distance is negative inside the box, so clamping gives the distance to the solid: 0 once the
    // axis enters it. The capsule's radius is left out, and the caller compares against it.
    return MinimumOnUnit(
        [&](float s) { return std::max(0.0f, Distance(Lerp(c.a, c.b, s), Shape{box})); });
}

float ReferenceSegmentSegmentDistance(const Capsule& x, const Capsule& y) {
    // Zero radius turns the capsule distance into the distance to the bare segment. Along a
    // straight line that distance is convex, as the ternary search requires.
    const Capsule line{y.a, y.b, 0.0f};
    return MinimumOnUnit([&](float s) { return Distance(Lerp(x.a, x.b, s), Shape{line}); });
}

// --- Random agreement ------------------------------------------------------------------

TEST(OverlapAgainstReference, TurnedBoxesAgreeWithEdgeClipping) {
    // A fixed seed repeats the same draws on each run, so the case number in a failure message is
    // enough to find the case again.
    RandomShapes random(7u);
    int checked = 0;
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const Box a{random.Point(2.0f), random.Extents(0.2f, 1.5f), random.Rotation()};
        Box b{random.Point(2.0f), random.Extents(0.2f, 1.5f), random.Rotation()};
        if (i % 4 == 0) {
            b.rotation = a.rotation;  // parallel edges: the cross-product axes vanish
        }
        // Only judge cases that do not change when the boxes grow or shrink a little.
        const bool expected = ReferenceBoxesOverlap(a, b, 1.0f);
        if (ReferenceBoxesOverlap(a, b, 0.999f) != ReferenceBoxesOverlap(a, b, 1.001f)) {
            continue;
        }
        ++checked;
        overlapping += expected;
        ASSERT_EQ(Overlaps(a, b), expected) << "case " << i;
    }
    // Guards against a lopsided sample in which a constant answer would nearly pass. It also fails
    // if no case was judged at all, since 0 is not greater than 0.
    EXPECT_GT(overlapping, checked / 5);
    EXPECT_LT(overlapping, checked * 4 / 5);
}

TEST(OverlapAgainstReference, CapsulesAgreeWithSampledDistances) {
    RandomShapes random(11u);
    for (int i = 0; i < 3000; ++i) {
        const Capsule c{random.Point(2.5f), random.Point(2.5f), random.Uniform(0.05f, 1.0f)};
        Capsule other{random.Point(2.5f), random.Point(2.5f), random.Uniform(0.05f, 1.0f)};
        if (i % 5 == 0) {
            // Equal direction and length, so the closest points may not be unique and a general
            // line-to-line solution would divide by zero.
            other.b = other.a + (c.b - c.a);  // parallel segments
        }
        const Box box{random.Point(2.0f), random.Extents(0.2f, 1.5f), random.Rotation()};

        const float toBox = ReferenceSegmentBoxDistance(c, box);
        // Results this close to the limit are skipped, because rounding in the reference or the
        // library could tip them either way. The capsule check below still runs.
        if (std::abs(toBox - c.radius) > 1e-3f) {
            ASSERT_EQ(Overlaps(box, c), toBox <= c.radius) << "box case " << i;
        }
        const float toCapsule = ReferenceSegmentSegmentDistance(c, other);
        if (std::abs(toCapsule - (c.radius + other.radius)) > 1e-3f) {
            ASSERT_EQ(Overlaps(c, other), toCapsule <= c.radius + other.radius)
                << "capsule case " << i;
        }
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// --- Signed distance -------------------------------------------------------------------

TEST(SignedDistance, HandComputedInsideAndOut) {
    // Spans x 0 to 2, y -2 to 2 and z -3 to 3. From (3, 3, 4) the nearest corner is (2, 2, 3), one
    // unit away on each axis, hence sqrt(3).
    const Box tall{{1, 0, 0}, {1, 2, 3}, glm::identity<glm::quat>()};
    const Box turned{{0, 0, 0}, {1, 1, 1}, Turn(45, kY)};
    const Capsule rod{{0, -1, 0}, {0, 1, 0}, 0.5f};
    const struct {
        const char* name;
        glm::vec3 point;
        Shape shape;
        float expected;
    } cases[] = {
        {"sphere centre", {2, 0, 0}, Sphere{{2, 0, 0}, 1.5f}, -1.5f},
        {"outside a sphere", {0, 4, 0}, Sphere{{0, 0, 0}, 1.5f}, 2.5f},
        {"box centre: the nearest face", {1, 0, 0}, tall, -1.0f},
        {"inside near a far face", {1, 0, 2.5f}, tall, -0.5f},
        {"on a face", {2, 0.5f, 0}, tall, 0.0f},
        {"beyond a corner", {3, 3, 4}, tall, std::sqrt(3.0f)},
        {"turned box, along its diagonal", {2, 0, 0}, turned, 2.0f - kRoot2},
        {"turned box, off a face", {1.5f, 0, 1.5f}, turned, 1.5f * kRoot2 - 1.0f},
        {"capsule side", {2, 0.5f, 0}, rod, 1.5f},
        {"beyond a cap", {0, 3, 0}, rod, 1.5f},
        {"on the axis", {0, 0.2f, 0}, rod, -0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SignedDistance(c.point, c.shape), c.expected, 1e-5f) << c.name;
    }
}

// What a moving collider's clearance relies on: a sphere overlaps a shape exactly when the
// distance from its centre is at most its radius, and the distance changes no faster than
// the point moves.
TEST(SignedDistance, AgreesWithSphereOverlapAndMovesNoFasterThanThePoint) {
    RandomShapes random(23u);
    int overlapping = 0;
    for (int i = 0; i < 3000; ++i) {
        const Shape shape = random.Around(random.Point(1.0f), random.Uniform(0.5f, 2.0f));
        const glm::vec3 p = random.Point(2.0f);
        const float radius = random.Uniform(0.05f, 1.0f);
        const float d = SignedDistance(p, shape);
        // Only the overlap comparison is skipped near the limit; the movement check below runs for
        // such cases too.
        if (std::abs(d - radius) > 1e-4f) {
            const bool expected = d <= radius;
            overlapping += expected;
            ASSERT_EQ(Overlaps(Shape{Sphere{p, radius}}, shape), expected) << "case " << i;
        }
        const glm::vec3 q = p + random.Point(0.5f);
        // The small allowance covers float rounding when the point moves straight towards or away
        // from the surface and both sides are nearly equal.
        EXPECT_LE(std::abs(SignedDistance(q, shape) - d), glm::length(q - p) + 1e-5f)
            << "case " << i;
    }
    // Makes sure the agreement was tested on a fair number of real overlaps and not almost only on
    // misses.
    EXPECT_GT(overlapping, 300);
}

}  // namespace
}  // namespace engine
