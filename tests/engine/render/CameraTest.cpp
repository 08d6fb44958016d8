/*
 * Checks how a camera maps between world points and screen pixels, and which of several cameras is
 * chosen for the frame. Each test gets a fresh engine from the fixture, places cameras through
 * AddCamera and then projects points forwards, backwards and along rays. One test compares the
 * result with the matrices built from the camera's draw data, so that both paths must agree on
 * where a point appears.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/graphics/CameraMatrices.h"
#include "engine/render/Camera.h"

using namespace engine;
using namespace engine::render_test;

namespace {

const glm::vec2 kScreen{kWidth, kHeight};

class CameraTest : public ::testing::Test {
protected:
    // The arena view: up and behind the origin, looking down at it.
    Camera& AddCamera(const std::string& name, const glm::vec3& position = {0, 10, -10}) {
        Object& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().LookAt({0, 0, 0});
        return o.AddComponent<Camera>();
    }

    Engine engine{QuietOptions()};
};

TEST_F(CameraTest, PointsInFrontLandOnScreenTheRightWayUp) {
    Camera& cam = AddCamera("Main Camera");
    // The origin lies on the view axis, so it lands in the middle and its z, the depth, is sqrt(10
    // * 10 + 10 * 10), about 14.14.
    const glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 0}, kScreen);
    EXPECT_TRUE(
        VecNear(centre, glm::vec3(kWidth / 2.0f, kHeight / 2.0f, std::sqrt(200.0f)), 1e-3f));

    const glm::vec3 right = cam.WorldToScreenPoint({1, 0, 0}, kScreen);
    const glm::vec3 up = cam.WorldToScreenPoint({0, 1, 0}, kScreen);
    EXPECT_GT(right.x, centre.x) << "+X is to the right in a left-handed world";
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_LT(up.y, centre.y) << "screen y grows downwards";
    for (const glm::vec3& p : {right, up}) {
        EXPECT_GT(p.z, 0.0f);
        EXPECT_TRUE(p.x >= 0 && p.x <= kWidth && p.y >= 0 && p.y <= kHeight);
    }
    // Twice the camera's position, so it lies on the view axis as far behind the camera as the
    // origin is in front.
    EXPECT_LT(cam.WorldToScreenPoint({0, 20, -20}, kScreen).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAndRaysPassThroughTheirPoints) {
    Camera& cam = AddCamera("Main Camera", {3, 7, -12});
    cam.fieldOfView = 50.0f;
    const glm::vec3 screens[] = {
        {0, 0, 1}, {720, 1280, 5}, {360, 640, 20}, {100, 900, 0.5f}, {700, 30, 80}};
    for (const glm::vec3& s : screens) {
        const glm::vec3 world = cam.ScreenToWorldPoint(s, kScreen);
        EXPECT_TRUE(VecNear(cam.WorldToScreenPoint(world, kScreen), s, 2e-3f));

        const Ray ray = cam.ScreenPointToRay(glm::vec2(s), kScreen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The direction has unit length, so this is the distance along the ray to the point
        // nearest to world; the two coincide only if the ray passes through it.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_TRUE(VecNear(ray.At(along), world, 2e-3f)) << "the ray passes through the point";
        // Rays start on the near plane, not at the camera's position.
        EXPECT_NEAR(cam.WorldToScreenPoint(ray.origin, kScreen).z, cam.nearClip, 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionAgreesWithTheDrawnView) {
    Camera& cam = AddCamera("Main Camera", {-4, 9, -11});
    cam.fieldOfView = 40.0f;
    const CameraMatrices drawn = CameraMatrices::From(cam.ToDraw(), kWidth, kHeight);
    for (const glm::vec3& world :
         {glm::vec3(0), glm::vec3(2, 1, 3), glm::vec3(-5, 0, 4), glm::vec3(1, 3, -2)}) {
        glm::vec2 pixel;
        ASSERT_TRUE(drawn.ToScreen(world, pixel));
        EXPECT_TRUE(VecNear(glm::vec2(cam.WorldToScreenPoint(world, kScreen)), pixel, 1e-2f));
    }
}

TEST_F(CameraTest, MainCameraPrefersTheNamedOneAndFallsBackToTheFirst) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = AddCamera("Overview", {0, 30, 0});
    // Created second, so picking it shows that the name beats creation order.
    Camera& main = AddCamera("Main Camera");
    AddCamera("Later");
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_TRUE(VecNear(BuildFrame(engine).camera.position, glm::vec3(0, 10, -10)));

    // A disabled component and an inactive object are both passed over.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), &first);
    first.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine)->GetObject().Name(), "Later");
}

}  // namespace
