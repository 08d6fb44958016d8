// Frames of a late wave in the real window: the game scene at 720 x 1280 with 50 live
// enemies walking in and shooting, drawn by the OpenGL renderer and swapped to the
// window, one iteration a frame, paced by the frame limiter as the game is. Each
// frame's work (events, the engine's step, gathering, drawing and the swap; not the
// limiter's sleep) is timed on its own; the reported time and the mean/p90/p99
// counters are of that work, in milliseconds. Run it through
// bench/render_frames.sh, which starts Xvfb. QUADRANT_BENCH_SCREENSHOT=FILE writes the
// last frame as PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameArena.h"
#include "engine/app/FrameLimiter.h"
#include "engine/core/Engine.h"
#include "engine/graphics/FrameCollector.h"
#include "engine/graphics/ImageFile.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
using bencharena::kStep;
constexpr int kEnemies = 50;
constexpr int kWarmupFrames = 60;

// QUADRANT_BENCH_FRAMES=N measures N frames instead of 900 (short runs under callgrind).
int MeasuredFrames() {
    const char* frames = std::getenv("QUADRANT_BENCH_FRAMES");
    return frames ? std::max(std::atoi(frames), 1) : 900;
}

// The arena of a late wave: a tower that cannot fall, a boss and 49 others that cannot
// die, spread over the four sides (the spawner is off, so the crowd stays the same).
void FillArena(engine::Engine& e) {
    quadrant::EnemySpawner& spawner = bencharena::StartStillRun(e);
    for (quadrant::Enemy* early : spawner.ActiveEnemies())
        spawner.ReturnToPool(*early, 0.0f);  // the first wave's opening spawns
    e.Step(kStep);
    const quadrant::EnemyType kinds[] = {quadrant::EnemyType::Basic, quadrant::EnemyType::Speedy,
                                         quadrant::EnemyType::Slowly};
    for (int i = 0; i < kEnemies; ++i) {
        const auto kind = i == 0 ? quadrant::EnemyType::BOS : kinds[i % 3];
        bencharena::PlaceEnemy(e, spawner, kind, i, 9.0f, 15.0f);
    }
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())) - 1.0);
    return values[std::min(at, values.size() - 1)];
}

void ArenaFrames(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions wo;
    wo.width = 720;
    wo.height = 1280;
    std::string error;
    auto window = engine::SdlWindow::Create(wo, &error);
    auto gl = window ? engine::GlRenderBackend::Create(&error) : nullptr;
    if (!gl) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine e(engine::EngineOptions{.seed = 3, .logToConsole = false});
    const glm::ivec2 size = window->DrawableSize();
    engine::UiSystem& ui = engine::UiSystem::Install(e);
    ui.SetScreenSize(glm::vec2(size));
    engine::RenderSystem::Install(e);
    FillArena(e);
    engine::FrameCollector frames;

    const auto frame = [&] {
        const engine::PlatformEvents events = window->PollEvents();
        e.Step(kStep, events.pointers);
        frames.Draw(e, *gl, size.x, size.y);
        window->SwapBuffers();
    };
    // Paces the loop as the game's does; its sleep is not part of a frame's work.
    engine::FrameLimiter limiter(window->RefreshRate());
    for (int i = 0; i < kWarmupFrames; ++i) {
        frame();
        limiter.AfterSwap();
    }

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        limiter.AfterSwap();
    }
    // A picture of the last frame, to compare the look between builds.
    if (const char* shot = std::getenv("QUADRANT_BENCH_SCREENSHOT")) {
        engine::PixelImage image;
        if (!gl->ReadPixels(image) || !engine::WritePng(image, shot))
            state.SkipWithError("could not write the screenshot");
    }
    double sum = 0.0;
    for (double v : ms)
        sum += v;
    state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
    state.counters["p90_ms"] = Percentile(ms, 0.90);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["capped"] = limiter.Capping() ? 1.0 : 0.0;
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    state.counters["enemies"] = static_cast<double>(
        quadrant::EnemySpawner::Instance ? quadrant::EnemySpawner::Instance->ActiveEnemies().size()
                                         : 0);
    state.counters["meshes"] = static_cast<double>(frames.Scene().meshes.size());
}
BENCHMARK(ArenaFrames)
    ->Iterations(MeasuredFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
