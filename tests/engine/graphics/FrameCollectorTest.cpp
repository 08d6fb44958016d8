/*
 * Builds small scenes in a real engine, lets the frame collector draw them into a backend that
 * only records, and compares what arrived. One Draw call gathers meshes and world texts, lays out
 * the UI for the given pixel size and passes on the icon atlas. The engine is not stepped, so
 * everything checked comes from that call.
 */
#include "engine/graphics/FrameCollector.h"

#include <gtest/gtest.h>

#include "engine/graphics/IconCanvas.h"
#include "engine/graphics/IconSet.h"
#include "engine/render/FloatingTextSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Copies the scene and UI lists, because the collector reuses its buffers for the next frame and a
// kept reference would change with them.
class RecordingBackend final : public RenderBackend {
public:
    void Draw(const RenderFrame& scene, const std::vector<UiDraw>& ui) override {
        lastScene = scene;
        lastUi = ui;
        ++draws;
    }
    void SetIcons(std::shared_ptr<const IconAtlas> atlas) override { icons = std::move(atlas); }
    bool ReadPixels(PixelImage&) override { return false; }

    RenderFrame lastScene;
    std::vector<UiDraw> lastUi;
    std::shared_ptr<const IconAtlas> icons;
    int draws = 0;
};

EngineOptions Quiet() {
    EngineOptions o;
    o.logToConsole = false;
    o.captureLog = true;
    o.seed = 7;
    return o;
}

// Puts one item of each kind in the engine, so the counts below show that none is lost or doubled.
TEST(FrameCollectorTest, HandsTheSceneTheUiLaidOutForTheFrameAndTheIconsToTheBackend) {
    Engine engine{Quiet()};
    UiSystem::Install(engine);
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Stretched over the canvas, the text's far corner equals the screen size, which makes the
    // layout size visible in the draw list.
    engine.CreateObject("Title", &canvas).AddComponent<Text>("Quadrant").Stretch();
    engine.CreateObject("Cube").AddComponent<MeshRenderer>(MeshKind::Cube);
    FloatingTextSystem::Install(engine).Show("7", {0, 0, 0}, glm::vec4(1), 28.0f, 1.0f, 1.0f);
    IconSet::Install(engine).Register(0, [](IconCanvas& c) {
        c.Fill([](glm::vec2 p) { return IconCanvas::Circle(p, 0.5f); }, glm::vec4(1));
    });

    FrameCollector frames;
    RecordingBackend backend;
    frames.Draw(engine, backend, 1440, 2560);
    EXPECT_EQ(backend.draws, 1);
    EXPECT_EQ(backend.lastScene.width, 1440);
    EXPECT_EQ(backend.lastScene.height, 2560);
    EXPECT_EQ(backend.lastScene.meshes.size(), 1u);
    EXPECT_EQ(backend.lastScene.worldTexts.size(), 1u);
    ASSERT_EQ(backend.lastUi.size(), 1u);
    EXPECT_EQ(backend.lastUi[0].text.text, "Quadrant");
    EXPECT_NEAR(backend.lastUi[0].text.max.x, 1440.0f, 0.5f);
    EXPECT_NEAR(backend.lastUi[0].text.max.y, 2560.0f, 0.5f);
    EXPECT_EQ(UiSystem::ScreenSizeOf(engine), glm::vec2(1440, 2560));
    ASSERT_TRUE(backend.icons);
    EXPECT_TRUE(backend.icons->Has(0));

    // The next frame reuses the buffers and the same atlas; a smaller frame relays out.
    const IconAtlas* first = backend.icons.get();
    frames.Draw(engine, backend, 720, 1280);
    // The backend still holds the first atlas, so a newly built one could not have the same
    // address; equal pointers mean the same atlas.
    EXPECT_EQ(backend.icons.get(), first);
    EXPECT_EQ(backend.lastUi.size(), 1u);
    EXPECT_NEAR(backend.lastUi[0].text.max.x, 720.0f, 0.5f);
    EXPECT_EQ(frames.Ui().size(), 1u);
    EXPECT_EQ(frames.Scene().meshes.size(), 1u);
}

TEST(FrameCollectorTest, WithoutUiOrIconsTheFrameHasOnlyTheScene) {
    Engine engine{Quiet()};
    // Neither the UI system nor an icon set is installed here, and the collector must cope with
    // their absence: the UI list stays empty and the backend is left without an atlas.
    engine.CreateObject("Cube").AddComponent<MeshRenderer>(MeshKind::Sphere);
    FrameCollector frames;
    RecordingBackend backend;
    frames.Draw(engine, backend, 100, 200);
    EXPECT_EQ(backend.lastScene.meshes.size(), 1u);
    EXPECT_TRUE(backend.lastUi.empty());
    EXPECT_FALSE(backend.icons);
}

}  // namespace
}  // namespace engine
