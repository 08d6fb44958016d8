#include "engine/graphics/CameraMatrices.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// The world is left-handed: a camera looking along +Z sees +X on the right and +Y up.
TEST(CameraMatricesTest, ProjectsTheLeftHandedWorldOntoTheScreen) {
    struct Case {
        const char* name;
        glm::quat rotation;
        glm::vec3 ahead;  // a point straight ahead of the camera at the origin
        glm::vec3 right;  // a point ahead and to its right
    } const cases[] = {
        {"looking +Z", glm::quat(1, 0, 0, 0), {0, 0, 5}, {1, 0, 5}},
        {"turned to +X",
         glm::angleAxis(glm::radians(90.0f), glm::vec3{0, 1, 0}),
         {5, 0, 0},
         {5, 0, -1}},
    };
    for (const Case& c : cases) {
        CameraDraw camera;
        camera.position = {0, 0, 0};
        camera.rotation = c.rotation;
        const CameraMatrices m = CameraMatrices::From(camera, 400, 800);
        glm::vec2 pixel;
        ASSERT_TRUE(m.ToScreen(c.ahead, pixel)) << c.name;
        EXPECT_NEAR(pixel.x, 200.0f, 0.01f) << c.name;
        EXPECT_NEAR(pixel.y, 400.0f, 0.01f) << c.name;
        ASSERT_TRUE(m.ToScreen(c.right, pixel)) << c.name;
        EXPECT_GT(pixel.x, 210.0f) << c.name;
        ASSERT_TRUE(m.ToScreen(c.ahead + glm::vec3{0, 1, 0}, pixel)) << c.name;
        EXPECT_LT(pixel.y, 390.0f) << c.name << ": up is towards the top of the screen";
        EXPECT_FALSE(m.ToScreen(-c.ahead, pixel)) << c.name << ": behind the camera";
        EXPECT_GT(m.Depth(c.ahead * 2.0f), m.Depth(c.ahead));
    }
}

TEST(CameraMatricesTest, TheVerticalFieldOfViewSpansTheScreenHeight) {
    CameraDraw camera;
    camera.position = {0, 0, 0};
    camera.rotation = glm::quat(1, 0, 0, 0);
    camera.fieldOfViewDegrees = 90.0f;
    const CameraMatrices m = CameraMatrices::From(camera, 400, 800);
    glm::vec2 pixel;
    ASSERT_TRUE(m.ToScreen({0, 10, 10}, pixel));  // 45 degrees up: the top edge
    EXPECT_NEAR(pixel.y, 0.0f, 0.01f);
    ASSERT_TRUE(m.ToScreen({5, 0, 10}, pixel));  // half as wide as tall: the right edge
    EXPECT_NEAR(pixel.x, 400.0f, 0.01f);
}

}  // namespace
}  // namespace engine
