#include "engine/platform/GlEffectPass.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GlEffectPassTest, RibbonsFaceTheCameraAndFadeFromTailToHead) {
    CameraDraw draw;
    draw.position = {0, 0, -10};
    draw.rotation = glm::quat(1, 0, 0, 0);
    const CameraMatrices camera = CameraMatrices::From(draw, 100, 100);
    RibbonDraw ribbon;
    ribbon.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    ribbon.width = 0.4f;
    ribbon.tailColor = {1, 0, 0, 0};
    ribbon.headColor = {0, 1, 0, 1};

    std::vector<RibbonVertex> vertices;
    GlEffectPass::BuildRibbon(ribbon, camera, vertices);
    ASSERT_EQ(vertices.size(), 12u);  // two segments of two triangles
    for (const RibbonVertex& v : vertices) {
        // Spread across the strip in the plane facing the camera (here: along Y).
        EXPECT_NEAR(std::abs(v.position.y), 0.2f, 1e-5f);
        EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);
        EXPECT_EQ(v.position.y > 0.0f, v.across > 0.0f);
        const float t = v.position.x / 2.0f;
        EXPECT_NEAR(v.color.y, t, 1e-5f);
        EXPECT_NEAR(v.color.w, t, 1e-5f);
    }

    vertices.clear();
    ribbon.points = {{0, 0, 0}};
    GlEffectPass::BuildRibbon(ribbon, camera, vertices);
    EXPECT_TRUE(vertices.empty()) << "one point makes no strip";
    // Repeated points (a trail standing still) must not produce NaNs.
    ribbon.points = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    GlEffectPass::BuildRibbon(ribbon, camera, vertices);
    for (const RibbonVertex& v : vertices) {
        EXPECT_FALSE(std::isnan(v.position.x + v.position.y + v.position.z));
    }
}

}  // namespace
}  // namespace engine
