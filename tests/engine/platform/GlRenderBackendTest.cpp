#include "engine/platform/GlRenderBackend.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <set>

#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/IconCanvas.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/MeshDetail.h"
#include "engine/graphics/MeshLights.h"
#include "tests/engine/platform/TestWindow.h"

namespace engine {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

struct Rgba {
    int r, g, b, a;
};

Rgba At(const PixelImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

int Brightness(Rgba c) {
    return c.r + c.g + c.b;
}

bool Near(Rgba c, glm::vec3 expected, int tolerance = 3) {
    return std::abs(c.r - static_cast<int>(expected.x * 255.0f + 0.5f)) <= tolerance &&
           std::abs(c.g - static_cast<int>(expected.y * 255.0f + 0.5f)) <= tolerance &&
           std::abs(c.b - static_cast<int>(expected.z * 255.0f + 0.5f)) <= tolerance;
}

// Counts pixels of a box for which `test` holds.
template <typename Test>
int Count(const PixelImage& image, glm::ivec2 min, glm::ivec2 max, Test test) {
    int n = 0;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            n += test(At(image, x, y)) ? 1 : 0;
        }
    }
    return n;
}

glm::mat4 Place(glm::vec3 position, float scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3{0, 1, 0});
    return glm::scale(m, glm::vec3(scale));
}

// Camera at z = -10 looking along +Z: at z = 0 the view spans about x -3.25..3.25 and
// y -5.77..5.77, so world (x, y) lands at pixel (180 + 55.4 x, 320 - 55.4 y).
RenderFrame EmptyFrame() {
    RenderFrame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.camera.position = {0, 0, -10};
    frame.camera.rotation = glm::quat(1, 0, 0, 0);
    frame.camera.clearColor = {0.1f, 0.1f, 0.1f, 1.0f};
    frame.camera.ambient = {0.1f, 0.1f, 0.1f};
    return frame;
}

// Every test runs on desktop OpenGL 3.3 and on OpenGL ES 3.0, which the browser build
// gets; the same shaders and calls must work on both.
struct DesktopGl {
    static constexpr bool kEs = false;
};
struct OpenGlEs {
    static constexpr bool kEs = true;
};

template <typename Context>
class GlRenderBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = test::CreateTestWindow(kWidth, kHeight, error_, Context::kEs);
        if (window_) {
            backend_ = GlRenderBackend::Create(&error_);
        }
        if (backend_) {
            backend_->SetIcons(TestIcons());
        }
    }
    // Icon 1 is a gold disc.
    static std::shared_ptr<const IconAtlas> TestIcons() {
        const IconPainter gold = [](IconCanvas& c) {
            c.Fill([](glm::vec2 p) { return IconCanvas::Circle(p, 0.8f); },
                   glm::vec4(1.0f, 0.8f, 0.22f, 1.0f));
        };
        return std::make_shared<const IconAtlas>(std::vector<IconPainter>{{}, gold});
    }
    static void TearDownTestSuite() {
        backend_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) {
            GTEST_SKIP() << "no window: " << error_;
        }
        ASSERT_TRUE(backend_) << error_;
        if (Context::kEs) {
            ASSERT_NE(backend_->Description().find("OpenGL ES"), std::string::npos);
        }
    }

    PixelImage Render(const RenderFrame& frame, const std::vector<UiDraw>& ui = {}) {
        backend_->Draw(frame, ui);
        PixelImage image;
        EXPECT_TRUE(backend_->ReadPixels(image));
        return image;
    }

    static inline std::unique_ptr<SdlWindow> window_;
    static inline std::unique_ptr<GlRenderBackend> backend_;
    static inline std::string error_;
};

using Contexts = ::testing::Types<DesktopGl, OpenGlEs>;
TYPED_TEST_SUITE(GlRenderBackendTest, Contexts);

// Everything a frame can hold at once, each in its own part of the screen.
struct Scene {
    RenderFrame frame = EmptyFrame();
    std::vector<UiDraw> ui;
};
Scene FullScene() {
    Scene scene;
    RenderFrame& frame = scene.frame;
    // A cube turned 45 degrees shows two faces; the light comes from +X.
    frame.meshes.push_back(
        {MeshKind::Cube, Place({-1.2f, 2.0f, 0}, 1.5f, 45.0f), {0.8f, 0.8f, 0.8f, 1}});
    frame.meshes.push_back(
        {MeshKind::Sphere, Place({1.5f, 2.0f, 0}, 1.5f), {1, 0.1f, 0.1f, 1}, {0.4f, 0, 0}});
    frame.lights.push_back({LightKind::Directional, {}, {-1, 0, 0}, {1, 1, 1}, 1.0f});
    frame.lights.push_back({LightKind::Point, {1.5f, 2.0f, -2.0f}, {}, {1, 1, 1}, 1.0f, 4.0f});
    frame.billboards.push_back({{-1.5f, -0.5f, 0}, 1.2f, {1, 0.9f, 0.5f, 1}, true});
    frame.ribbons.push_back(
        {{{0.0f, -1.0f, 0}, {1.0f, -1.0f, 0}, {2.0f, -1.0f, 0}, {3.0f, -1.0f, 0}},
         0.4f,
         {0, 1, 0, 1},
         {0, 1, 0, 0}});
    frame.worldTexts.push_back({"888", {0.0f, 4.5f, 0}, 40.0f, {1, 1, 1, 1}, true});
    UiDraw panel;
    panel.rect = {{20, 440}, {340, 620}, {0.2f, 0.6f, 0.9f, 1}, 40.0f};
    scene.ui.push_back(panel);
    UiDraw label;
    label.kind = UiDraw::Kind::Text;
    label.text = {"Hi <sprite=1>", {20, 470}, {340, 590}, 64.0f, {1, 1, 1, 1}, TextAlign::Center};
    scene.ui.push_back(label);
    return scene;
}

TYPED_TEST(GlRenderBackendTest, DrawsEveryKindOfItemWhereItBelongs) {
    const Scene scene = FullScene();
    const PixelImage image = this->Render(scene.frame, scene.ui);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const glm::vec3 clear{0.1f, 0.1f, 0.1f};

    std::set<int> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u) << "the frame is nearly one flat colour";

    // Cube at pixel (113, 209): the face turned to the light is brighter than the other.
    const Rgba shaded = At(image, 85, 209);
    const Rgba lit = At(image, 141, 209);
    EXPECT_FALSE(Near(shaded, clear)) << "no cube drawn";
    EXPECT_GT(Brightness(lit), Brightness(shaded) + 150);

    // Red sphere at (263, 209), lit from the front by the point light, glowing red.
    const Rgba sphere = At(image, 263, 209);
    EXPECT_GT(sphere.r, 200);
    EXPECT_LT(sphere.g, sphere.r / 2);

    // Additive particle at (97, 348): bright in the middle, fading to the clear colour.
    EXPECT_GT(Brightness(At(image, 97, 348)), 500);
    EXPECT_TRUE(Near(At(image, 97 + 33, 348), clear, 6));

    // Ribbon along y = -1 (pixel row 375) from x = 0 (tail) to x = 3 (head).
    const Rgba head = At(image, 180 + 150, 375);
    EXPECT_GT(head.g, 150);
    EXPECT_LT(head.r, 60);
    EXPECT_LT(At(image, 180 + 8, 375).g, 60) << "the tail should have faded out";

    // World text "888" centred on pixel (180, 71).
    EXPECT_GT(Count(image, {140, 50}, {220, 92}, [](Rgba c) { return Brightness(c) > 700; }), 50);

    // The panel's own colour, its rounded corner left clear, and the text on top.
    EXPECT_TRUE(Near(At(image, 60, 600), {0.2f, 0.6f, 0.9f}));
    EXPECT_TRUE(Near(At(image, 22, 442), clear));
    const auto white = [](Rgba c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    const auto panel = [](Rgba c) { return Near(c, {0.2f, 0.6f, 0.9f}); };
    const auto gold = [](Rgba c) { return c.r > 200 && c.g > 130 && c.g < 230 && c.b < 110; };
    EXPECT_GT(Count(image, {60, 490}, {200, 570}, white), 200);
    EXPECT_GT(Count(image, {60, 490}, {200, 570}, panel), 2000);
    // The coin follows "Hi" on the right half of the line.
    EXPECT_GT(Count(image, {180, 490}, {300, 570}, gold), 500);
    EXPECT_EQ(Count(image, {20, 440}, {180, 620}, gold), 0);
}

TYPED_TEST(GlRenderBackendTest, InstancedBatchesKeepEachDrawsColourAndPlace) {
    // A grid alternating mesh kinds, so batches of several meshes interleave in the
    // shared instance buffer; each unlit draw must come out in its own colour.
    RenderFrame frame = EmptyFrame();
    const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Cylinder,
                              MeshKind::Capsule};
    std::vector<std::pair<glm::ivec2, glm::vec3>> expected;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const glm::vec3 color{0.2f + 0.2f * column, 0.2f + 0.2f * row, 0.5f};
            const glm::vec3 position{-2.4f + 1.6f * column, 3.6f - 1.6f * row, 0.0f};
            MeshDraw draw{kinds[(row + column) % 4], Place(position, 0.8f), glm::vec4(color, 1.0f)};
            draw.unlit = true;
            frame.meshes.push_back(draw);
            expected.push_back({{180 + static_cast<int>(55.4f * position.x),
                                 320 - static_cast<int>(55.4f * position.y)},
                                color});
        }
    }
    // Two blended cubes in front of the last opaque one; the near one is listed first
    // but they must blend far to near over it.
    // (On the line from the camera to the last grid cell, so they cover its centre.)
    const glm::vec3 cell{2.4f, -1.2f, 10.0f};
    const glm::vec3 eye = frame.camera.position;
    MeshDraw nearGlass{MeshKind::Cube, Place(eye + cell * 0.8f, 0.3f), {1, 0, 0, 0.5f}};
    MeshDraw farGlass{MeshKind::Cube, Place(eye + cell * 0.9f, 0.3f), {0, 0, 1, 0.5f}};
    nearGlass.unlit = farGlass.unlit = true;
    frame.meshes.insert(frame.meshes.begin(), nearGlass);
    frame.meshes.push_back(farGlass);
    const PixelImage image = this->Render(frame);

    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        const auto& [pixel, color] = expected[i];
        EXPECT_TRUE(Near(At(image, pixel.x, pixel.y), color)) << "draw " << i;
    }
    // Behind both: (1, 0.8, 0.5); blue over it then red over that.
    const glm::vec3 behind = expected.back().second;
    const glm::vec3 blended = glm::mix(glm::mix(behind, {0, 0, 1}, 0.5f), {1, 0, 0}, 0.5f);
    EXPECT_TRUE(Near(At(image, expected.back().first.x, expected.back().first.y), blended));
}

// A grey wall facing the camera and one light; does the wall's centre get brighter?
struct LightCase {
    const char* name;
    LightDraw light;
    bool lights;
};

TYPED_TEST(GlRenderBackendTest, LightsReachOnlyWhatTheyPointAtWithinRange) {
    const LightCase cases[] = {
        {"directional from the front", {LightKind::Directional, {}, {0, 0, 1}}, true},
        {"directional from behind", {LightKind::Directional, {}, {0, 0, -1}}, false},
        {"point in range", {LightKind::Point, {0, 0, -2}, {}, {1, 1, 1}, 1, 4}, true},
        {"point out of range", {LightKind::Point, {0, 0, -3}, {}, {1, 1, 1}, 1, 2.4f}, false},
        {"point behind the wall", {LightKind::Point, {0, 0, 1}, {}, {1, 1, 1}, 1, 4}, false},
        {"spot at the wall", {LightKind::Spot, {0, 0, -3}, {0, 0, 1}, {1, 1, 1}, 1, 6, 40}, true},
        {"spot turned away", {LightKind::Spot, {0, 0, -3}, {0, 1, 0}, {1, 1, 1}, 1, 6, 40}, false},
    };
    RenderFrame frame = EmptyFrame();
    glm::mat4 wall = glm::scale(glm::translate(glm::mat4(1), {0, 0, 0.5f}), {6, 6, 1});
    frame.meshes.push_back({MeshKind::Cube, wall, {0.7f, 0.7f, 0.7f, 1}});
    const int dark = Brightness(At(this->Render(frame), 180, 320));
    for (const LightCase& c : cases) {
        frame.lights = {c.light};
        const int brightness = Brightness(At(this->Render(frame), 180, 320));
        if (c.lights) {
            EXPECT_GT(brightness, dark + 150) << c.name;
        } else {
            EXPECT_NEAR(brightness, dark, 3) << c.name;
        }
    }
}

// A wall facing the camera lit by twelve small point lights in a grid, more than one
// draw takes: each light's pool must still show, and the wall between them stay dark.
TYPED_TEST(GlRenderBackendTest, AWideWallShowsEveryLightOverIt) {
    RenderFrame frame = EmptyFrame();
    glm::mat4 wall = glm::translate(glm::mat4(1), {0, 0, 0});
    wall = glm::rotate(wall, glm::radians(-90.0f), glm::vec3{1, 0, 0});  // +Y turned to -Z
    frame.meshes.push_back({MeshKind::Plane, glm::scale(wall, {6, 1, 6}), {0.6f, 0.6f, 0.6f, 1}});
    std::vector<glm::vec2> pools;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const glm::vec2 at{-2.25f + 1.5f * static_cast<float>(column),
                               -1.5f + 1.5f * static_cast<float>(row)};
            frame.lights.push_back(
                {LightKind::Point, {at.x, at.y, -0.3f}, {}, {1, 1, 1}, 2.0f, 0.9f});
            pools.push_back(at);
        }
    }
    ASSERT_GT(frame.lights.size(), static_cast<std::size_t>(MeshLights::kPerDraw));
    const PixelImage image = this->Render(frame);
    const auto pixel = [](glm::vec2 world) {
        return glm::ivec2(180 + static_cast<int>(55.4f * world.x),
                          320 - static_cast<int>(55.4f * world.y));
    };
    const int dark = Brightness(At(image, pixel({-1.5f, -0.75f}).x, pixel({-1.5f, -0.75f}).y));
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const glm::ivec2 p = pixel(pools[i]);
        EXPECT_GT(Brightness(At(image, p.x, p.y)), dark + 200) << "light " << i;
    }
}

// A sphere keeps its round outline at any size on the screen: its area falls short of
// its circle's by no more than the finest mesh's would, plus half a pixel around the
// edge, whichever level of detail draws it.
TYPED_TEST(GlRenderBackendTest, SpheresStayRoundAtEverySize) {
    constexpr float kPi = 3.14159265f;
    const auto finest = static_cast<float>(MeshDetail::Segments(0));
    const float fullShortfall = 1.0f - finest * std::sin(2.0f * kPi / finest) / (2.0f * kPi);
    for (float scale : {0.1f, 0.3f, 1.0f, 2.5f, 5.0f}) {
        RenderFrame frame = EmptyFrame();
        MeshDraw ball{MeshKind::Sphere, Place({0, 0, 0}, scale), {1, 1, 1, 1}};
        ball.unlit = true;
        frame.meshes.push_back(ball);
        const PixelImage image = this->Render(frame);
        const int covered =
            Count(image, {0, 0}, {kWidth, kHeight}, [](Rgba c) { return Brightness(c) > 3 * 128; });
        // At z = 0 a world unit spans 55.4 pixels (the camera is 10 away; the sphere's
        // outline is a little wider than its middle section, 1 / cos of its half angle).
        const float distance = 10.0f;
        const float r = 0.5f * scale;
        const float radius = 55.4f * r * distance / std::sqrt(distance * distance - r * r);
        const float area = kPi * radius * radius;
        EXPECT_NEAR(static_cast<float>(covered), area, area * fullShortfall + kPi * radius + 6.0f)
            << "scale " << scale << ", radius " << radius << " px";
    }
}

TYPED_TEST(GlRenderBackendTest, FollowsTheFrameSizeAndWritesAReadablePng) {
    RenderFrame frame = EmptyFrame();
    frame.width = 200;
    frame.height = 100;
    UiDraw mark;
    mark.rect = {{0, 0}, {20, 10}, {1, 0, 0, 1}};  // top-left corner of the image
    const PixelImage image = this->Render(frame, {mark});
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    EXPECT_TRUE(Near(At(image, 2, 2), {1, 0, 0}));
    EXPECT_TRUE(Near(At(image, 2, 97), {0.1f, 0.1f, 0.1f}));

    const std::string path = ::testing::TempDir() + "frame.png";
    ASSERT_TRUE(WritePng(image, path));
    PixelImage back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 200);
    EXPECT_EQ(back.height, 100);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_FALSE(WritePng(image, ::testing::TempDir() + "missing-folder/frame.png"));
}

}  // namespace
}  // namespace engine
