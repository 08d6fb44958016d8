#include "engine/graphics/MeshDetail.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

float Shortfall(int level, float radiusPixels) {
    return radiusPixels *
           (1.0f - std::cos(glm::pi<float>() / static_cast<float>(MeshDetail::Segments(level))));
}

// A camera at the origin looking along +Z, 60 degrees high, on a 360 x 640 screen: a
// world unit at depth d spans 640 / (2 tan 30) / d = 554.3 / d pixels.
CameraMatrices Camera() {
    CameraDraw draw;
    draw.position = {0, 0, 0};
    draw.rotation = glm::quat(1, 0, 0, 0);
    draw.fieldOfViewDegrees = 60.0f;
    return CameraMatrices::From(draw, 360, 640);
}

glm::mat4 At(glm::vec3 position, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Over every size, the level chosen is the coarsest whose outline stays within the
// allowed error: no visible corners, and no more triangles than that needs.
TEST(MeshDetailTest, EachSizeGetsTheCoarsestLevelThatStaysRound) {
    for (float r = 0.0f; r < 400.0f; r += 0.25f) {
        const int level = MeshDetail::ForRadius(MeshKind::Sphere, r);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, MeshDetail::kLevels);
        if (level > 0) {
            EXPECT_LE(Shortfall(level, r), MeshDetail::kMaxErrorPixels) << r;
        }
        if (level + 1 < MeshDetail::kLevels) {
            EXPECT_GT(Shortfall(level + 1, r), MeshDetail::kMaxErrorPixels) << r;
        }
    }
    EXPECT_EQ(MeshDetail::ForRadius(MeshKind::Sphere, 0.0f), MeshDetail::kLevels - 1);
    EXPECT_EQ(MeshDetail::ForRadius(MeshKind::Capsule, 1e6f), 0);
    EXPECT_EQ(MeshDetail::ForRadius(MeshKind::Cylinder, std::numeric_limits<float>::infinity()), 0);
    for (MeshKind flat : {MeshKind::Cube, MeshKind::Plane}) {
        EXPECT_EQ(MeshDetail::Levels(flat), 1);
        EXPECT_EQ(MeshDetail::ForRadius(flat, 0.0f), 0);
    }
    EXPECT_GE(MeshDetail::Segments(0), 32) << "large meshes keep their smooth look";
}

TEST(MeshDetailTest, TheRadiusOnScreenFollowsScaleDepthAndTheRoundAxes) {
    const CameraMatrices camera = Camera();
    const float unitAt10 = 55.43f;  // pixels of one world unit at depth 10
    const struct {
        const char* name;
        MeshKind kind;
        glm::mat4 model;
        float pixels;
    } cases[] = {
        {"unit sphere", MeshKind::Sphere, At({0, 0, 10}, glm::vec3(1)), 0.5f * unitAt10},
        {"twice as far", MeshKind::Sphere, At({0, 0, 20}, glm::vec3(1)), 0.25f * unitAt10},
        {"off centre", MeshKind::Sphere, At({3, -2, 10}, glm::vec3(1)), 0.5f * unitAt10},
        {"a tall sphere is as round as its height", MeshKind::Sphere, At({0, 0, 10}, {1, 4, 1}),
         2.0f * unitAt10},
        {"a flat disc is round across", MeshKind::Cylinder, At({0, 0, 10}, {3, 0.1f, 3}),
         1.5f * unitAt10},
        {"a tall cylinder is round across only", MeshKind::Cylinder, At({0, 0, 10}, {1, 6, 1}),
         0.5f * unitAt10},
        {"a capsule is half as wide", MeshKind::Capsule, At({0, 0, 10}, glm::vec3(2)),
         0.5f * unitAt10},
        {"a cube has no outline to keep", MeshKind::Cube, At({0, 0, 10}, glm::vec3(5)), 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MeshDetail::RadiusPixels(c.kind, c.model, camera), c.pixels, 0.05f) << c.name;
    }
    // Around or behind the camera the size is unknown: full detail.
    EXPECT_EQ(MeshDetail::Choose(MeshKind::Sphere, At({0, 0, 0.2f}, glm::vec3(1)), camera), 0);
    EXPECT_EQ(MeshDetail::Choose(MeshKind::Sphere, At({0, 0, -10}, glm::vec3(0.1f)), camera), 0);
    // A spark far away takes the coarsest level, a close ball the finest.
    EXPECT_EQ(MeshDetail::Choose(MeshKind::Sphere, At({0, 0, 60}, glm::vec3(0.2f)), camera),
              MeshDetail::kLevels - 1);
    EXPECT_EQ(MeshDetail::Choose(MeshKind::Sphere, At({0, 0, 5}, glm::vec3(3)), camera), 0);
}

TEST(MeshDetailTest, LargePlanesSplitIntoTilesThatShareTheirCornersExactly) {
    const CameraMatrices camera = Camera();
    const struct {
        float side;  // world units at depth 10 (55.4 pixels each)
        int tiles;
    } cases[] = {{1.0f, 1}, {2.3f, 1}, {2.4f, 2}, {4.7f, 4}, {9.3f, 8}, {100.0f, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(MeshDetail::PlaneTiles(At({0, 0, 10}, {c.side, 1, 0.1f}), camera), c.tiles)
            << c.side;
    }
    // A plane the camera stands on is as large as it gets.
    EXPECT_EQ(MeshDetail::PlaneTiles(At({0, -1, 0}, {1, 1, 1}), camera),
              MeshDetail::kMaxTilesPerSide);

    for (int n = 1; n <= MeshDetail::kMaxTilesPerSide; n *= 2) {
        for (int i = 0; i < n; ++i) {
            const glm::vec4 t = MeshDetail::Tile(i, n - 1 - i, n);
            // The plane's vertices lie at +-0.5; the shader places them at centre + v * size.
            const float left = t.x + -0.5f * t.z;
            const float right = t.x + 0.5f * t.z;
            EXPECT_EQ(i == 0 ? -0.5f : MeshDetail::Tile(i - 1, 0, n).x + 0.5f * t.z, left) << n;
            EXPECT_EQ(i == n - 1 ? 0.5f : MeshDetail::Tile(i + 1, 0, n).x - 0.5f * t.z, right) << n;
            EXPECT_EQ(t.z, t.w);
            EXPECT_EQ(t.z, 1.0f / static_cast<float>(n));
        }
    }
}

}  // namespace
}  // namespace engine
