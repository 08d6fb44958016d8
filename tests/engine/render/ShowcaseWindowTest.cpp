// What a player sees, end to end: a scene built from components (lit meshes, a point
// light, a particle effect, a trail, a floating number and widgets) gathered by the
// render and UI systems and drawn by the OpenGL backend into a real (hidden) window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/graphics/FrameCollector.h"
#include "engine/graphics/ImageFile.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingTextSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Trail.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

struct Rgb {
    int r, g, b;
};

Rgb At(const PixelImage& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Pixels in the box [x0, x1) x [y0, y1) that pass `test`.
template <class F>
int Count(const PixelImage& img, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += test(At(img, x, y)) ? 1 : 0;
    }
    return n;
}

class ShowcaseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        wo.hidden = true;
        wo.vsync = false;
        std::string error;
        window = SdlWindow::Create(wo, &error);
        if (window)
            gl = GlRenderBackend::Create(&error);
        if (!window || !gl)
            GTEST_SKIP() << "no OpenGL window: " << error;
    }
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderBackend> gl;
};

TEST_F(ShowcaseWindowTest, SceneComponentsReachTheScreen) {
    Engine e(EngineOptions{.seed = 5, .logToConsole = false});
    UiSystem::Install(e).SetScreenSize({kWidth, kHeight});
    RenderSystem::Install(e);

    Object& cam = e.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.clearColor = {0.02f, 0.02f, 0.05f, 1};
    camera.ambient = glm::vec3(0.1f);

    // A grey cube lit from the left by a warm point light: its left side is brighter.
    Object& cube = e.CreateObject("Cube");
    cube.GetTransform().SetPosition({0, 2.2f, 0});
    cube.GetTransform().SetLocalScale(glm::vec3(1.6f));
    cube.GetTransform().SetEulerAngles({0, 45, 0});
    cube.AddComponent<MeshRenderer>(
        MeshKind::Cube, std::make_shared<Material>("grey", glm::vec4(0.7f, 0.7f, 0.7f, 1)));
    Object& lamp = e.CreateObject("Lamp");
    lamp.GetTransform().SetPosition({-3, 2.2f, -2});
    lamp.AddComponent<Light>(LightKind::Point, glm::vec4(1, 0.9f, 0.7f, 1), 3.0f).range = 8.0f;

    // A sphere whose own renderer overrides the shared material to glowing blue.
    Object& ball = e.CreateObject("Ball");
    ball.GetTransform().SetPosition({2.2f, -0.5f, 0});
    auto& ballRenderer =
        ball.AddComponent<MeshRenderer>(MeshKind::Sphere, std::make_shared<Material>("white"));
    ballRenderer.SetColor("_BaseColor", {0, 0, 1, 1});
    ballRenderer.SetColor("_EmissionColor", {0, 0, 0.8f, 1});

    // A looping green particle fountain at the lower left.
    Object& fountain = e.CreateObject("Fountain");
    fountain.GetTransform().SetPosition({-2.2f, -0.5f, 0});
    auto& fx = fountain.AddComponent<ParticleEffect>();
    fx.looping = true;
    fx.rate = 200;
    fx.burstCount = 0;
    fx.lifetime = 0.6f;
    fx.startSpeedMin = fx.startSpeedMax = 0.6f;
    fx.startSize = 0.35f;
    fx.endSize = 0.25f;
    fx.startColor = fx.endColor = {0, 1, 0, 1};

    // A red trail sweeping left to right near the bottom.
    Object& comet = e.CreateObject("Comet");
    comet.GetTransform().SetPosition({-2.5f, -3.0f, 0});
    auto& trail = comet.AddComponent<Trail>(2.0f);
    trail.width = 0.4f;
    trail.headColor = {1, 0, 0, 1};
    trail.tailColor = {1, 0, 0, 0.6f};

    // Widgets: a gold button with a caption at the top.
    Object& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& buttonObj = e.CreateObject("Button", &canvas);
    auto& button = buttonObj.AddComponent<Button>();
    button.color = {1.0f, 0.8f, 0.2f, 1};
    button.Place(UiAnchor::Top, {0, 60}, {400, 110});
    Object& caption = e.CreateObject("Caption", &buttonObj);
    caption.AddComponent<Text>("PLAY").color = {0.05f, 0.05f, 0.1f, 1};
    caption.GetComponent<Text>()->fontSize = 64;
    caption.GetComponent<Text>()->Stretch();

    for (int i = 0; i < 30; ++i) {
        comet.GetTransform().SetPosition({-2.5f + 0.17f * i, -3.0f, 0});
        e.Step(1.0f / 60.0f);
    }
    FloatingTextSystem::Install(e).Show("42", {0, 0.3f, 0}, {1, 1, 1, 1}, 48, 5.0f, 0.0f);
    e.Step(1.0f / 60.0f);
    FrameCollector frames;
    frames.Draw(e, *gl, kWidth, kHeight);
    PixelImage img;
    ASSERT_TRUE(gl->ReadPixels(img));
    ASSERT_EQ(img.width, kWidth);
    // Set QUADRANT_TEST_SHOTS to a folder to look at the picture.
    if (const char* dir = std::getenv("QUADRANT_TEST_SHOTS"))
        WritePng(img, std::string(dir) + "/showcase.png");

    const auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; };
    const auto darkText = [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 80; };
    const auto green = [](Rgb c) { return c.g > 120 && c.r < 90 && c.b < 90; };
    const auto blue = [](Rgb c) { return c.b > 150 && c.r < 60 && c.g < 60; };
    const auto red = [](Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; };
    const auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // The button sits at the top centre, its caption inside it.
    EXPECT_GT(Count(img, 100, 15, 260, 45, gold), 500);
    EXPECT_GT(Count(img, 140, 20, 220, 90, darkText), 50);
    // Blue sphere right, green particles left, red trail along the bottom.
    EXPECT_GT(Count(img, 230, 300, 330, 400, blue), 200);
    EXPECT_GT(Count(img, 30, 300, 130, 400, green), 50);
    EXPECT_GT(Count(img, 40, 460, 320, 540, red), 200);
    // The floating number in the middle of the screen.
    EXPECT_GT(Count(img, 150, 280, 210, 340, white), 20);
    // The cube's lit left face is brighter than its right one.
    const auto brightness = [&](int x0, int x1) {
        long sum = 0;
        for (int y = 150; y < 190; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(img, x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum;
    };
    EXPECT_GT(brightness(140, 175), brightness(185, 220) * 1.2);
}

}  // namespace
