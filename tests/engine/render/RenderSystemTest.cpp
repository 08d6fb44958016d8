/*
 * Renders a scene with a mesh, a floating text and a UI title through a backend that only keeps
 * the frame, to check that all three arrive in one draw and fit the requested size.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/FloatingTextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::render_test;

namespace {

TEST(RenderSystemTest, RenderDrawsTheWholeGatheredFrameWithUiLaidOutForItsSize) {
    class Recording final : public RenderBackend {
    public:
        // The frame is copied, so the test can read it after Render has returned.
        void Draw(const RenderFrame& frame) override { last = frame; }
        bool ReadPixels(PixelImage&) override { return false; }
        RenderFrame last;
    };
    Engine engine{QuietOptions()};
    UiSystem::Install(engine);
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    engine.CreateObject("Title", &canvas).AddComponent<Text>("Quadrant").Stretch();
    engine.CreateObject("Cube").AddComponent<MeshRenderer>(MeshKind::Cube);
    FloatingTextSystem::Install(engine).Show("7", {0, 0, 0}, glm::vec4(1), 28.0f, 1.0f, 1.0f);

    Recording backend;
    // No screen size is set beforehand, so the stretched title can end at (1440, 2560) only if
    // Render hands its size to the UI before the layout is read.
    RenderSystem::Install(engine).Render(backend, 1440, 2560);
    EXPECT_EQ(backend.last.width, 1440);
    EXPECT_EQ(backend.last.height, 2560);
    EXPECT_EQ(backend.last.meshes.size(), 1u);
    EXPECT_EQ(backend.last.worldTexts.size(), 1u);
    ASSERT_EQ(backend.last.ui.size(), 1u);
    EXPECT_EQ(backend.last.ui[0].text.text, "Quadrant");
    EXPECT_TRUE(VecNear(backend.last.ui[0].text.max, glm::vec2(1440, 2560), 0.5f));
    EXPECT_TRUE(VecNear(UiSystem::ScreenSizeOf(engine), glm::vec2(1440, 2560)));
}

}  // namespace
