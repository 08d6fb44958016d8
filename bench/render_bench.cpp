// Frame cost of the OpenGL renderer, drawing into a hidden window (offscreen through
// Mesa when there is no display). Each iteration draws a frame and waits for the GPU.
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/IconCanvas.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/SdlWindow.h"

namespace {

using namespace engine;

// Times two scenes, a grid of lit cubes and a menu of labelled panels, on one renderer shared by
// the whole process. Each benchmark builds its frame and UI list once, then Run draws that same
// data in every iteration, so building it is not timed. The window is declared before the backend,
// so the backend is destroyed first, while the window still exists. If either cannot be created,
// backend stays null and Run reports error instead of drawing.
struct Renderer {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderBackend> backend;
    std::string error;
};

Renderer& SharedRenderer() {
    // The initialiser runs on the first call only, and later calls get the same window and
    // backend. Run makes that call before its timed loop, so start-up is not counted.
    static Renderer renderer = [] {
        Renderer r;
        if (std::getenv("DISPLAY") == nullptr) {
            // The final 0 keeps a driver already set in the environment. SDL reads the variable
            // when its video starts, so this must come before the window is created.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        r.window = SdlWindow::Create(options, &r.error);
        if (r.window) {
            r.backend = GlRenderBackend::Create(&r.error);
        }
        if (r.backend) {
            // Two round icons, as many as the labels refer to.
            const IconPainter disc = [](IconCanvas& c) {
                c.Fill([](glm::vec2 p) { return IconCanvas::Circle(p, 0.8f); },
                       glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
            };
            r.backend->SetIcons(
                std::make_shared<const IconAtlas>(std::vector<IconPainter>{disc, disc}));
        }
        return r;
    }();
    return renderer;
}

RenderFrame ArenaCamera() {
    RenderFrame frame;  // 720 x 1280, the portrait default
    frame.camera.position = {0, 22, -22};
    // Turning +Z by 45 degrees about X gives (0, -0.71, 0.71), which from (0, 22, -22) points
    // straight at the origin.
    frame.camera.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3{1, 0, 0});
    frame.lights.push_back(
        {LightKind::Directional, {}, glm::normalize(glm::vec3{0.3f, -1, 0.4f}), {1, 1, 1}, 0.9f});
    for (int i = 0; i < 8; ++i) {
        const float angle = glm::radians(45.0f * static_cast<float>(i));
        frame.lights.push_back({LightKind::Point,
                                {8 * std::cos(angle), 1.5f, 8 * std::sin(angle)},
                                {},
                                {1, 0.6f, 0.3f},
                                1.5f,
                                6.0f});
    }
    return frame;
}

void Run(benchmark::State& state, const RenderFrame& frame, const std::vector<UiDraw>& ui = {}) {
    Renderer& r = SharedRenderer();
    if (!r.backend) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    for (auto _ : state) {
        r.backend->Draw(frame, ui);
        // Without this wait the loop would mostly time the queuing of GL commands, not their
        // execution.
        r.backend->Finish();
    }
}

void BM_Draw1000LitCubes(benchmark::State& state) {
    RenderFrame frame = ArenaCamera();
    for (int z = 0; z < 25; ++z) {
        for (int x = 0; x < 40; ++x) {
            // Cubes stand one unit apart, x from -20 to 19 and z from -12 to 12, so the grid
            // surrounds the origin.
            const glm::vec3 position{-20.0f + static_cast<float>(x), 0.5f,
                                     -12.0f + static_cast<float>(z)};
            glm::mat4 model = glm::translate(glm::mat4(1), position);
            model = glm::rotate(model, 0.1f * static_cast<float>(x + z), glm::vec3{0, 1, 0});
            model = glm::scale(model, glm::vec3(0.7f));
            frame.meshes.push_back(
                {MeshKind::Cube, model, {0.4f + 0.015f * x, 0.5f, 0.4f + 0.02f * z, 1}});
        }
    }
    Run(state, frame);
}
BENCHMARK(BM_Draw1000LitCubes)->Unit(benchmark::kMillisecond);

// A busy menu: panels, icons and labels with inline icons, all laid out every frame.
void BM_DrawUiWith200Labels(benchmark::State& state) {
    RenderFrame frame = ArenaCamera();
    std::vector<UiDraw> ui;
    for (int i = 0; i < 200; ++i) {
        // Four columns and fifty rows: the last panel, i = 199, starts at (530, 1245) and ends at
        // (690, 1267), still inside the 720 x 1280 frame.
        const float x = 20.0f + static_cast<float>(i % 4) * 170.0f;
        const float y = 20.0f + static_cast<float>(i / 4) * 25.0f;
        UiDraw panel;
        panel.rect = {{x, y}, {x + 160, y + 22}, {0.2f, 0.3f, 0.5f, 0.9f}, 8.0f};
        UiDraw label;
        label.kind = UiDraw::Kind::Text;
        label.text = {
            "<sprite=1> " + std::to_string(i * 25) + " Upgrade", {x, y}, {x + 160, y + 22}, 18.0f};
        ui.push_back(panel);
        ui.push_back(label);
    }
    Run(state, frame, ui);
}
BENCHMARK(BM_DrawUiWith200Labels)->Unit(benchmark::kMillisecond);

}  // namespace
