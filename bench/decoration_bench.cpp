// The scenes' decoration on its own: one frame's update of an engine that holds only the
// menu's decoration (running lights round the tower and the floor, the ships, the
// walking figure with its two switches, the frame-rate display shown) or only the
// arena's (the rails' running lights and the display), beside the same engine with
// nothing in it. The difference is what the decoration adds to a frame's update; it is
// held to under 0.2 ms (docs/performance.md).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/decoration/FrameRateDisplay.h"
#include "game/scenes/Decoration.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

engine::EngineOptions QuietOptions() {
    engine::EngineOptions o;
    o.logToConsole = false;
    return o;
}

// Builds the engine with `build`, lets 40 s of frames pass so that the ships' comings
// and goings are steady (one every 2 s, each 10 to 30 s in the air), then times frames.
void DecorationFrames(benchmark::State& state, const std::function<void(engine::Engine&)>& build) {
    engine::Engine e(QuietOptions());
    engine::UiSystem::Install(e).SetScreenSize({720, 1280});
    e.Prefs().SetInt(quadrant::FrameRateDisplay::kPrefKey, 1);
    build(e);
    for (int i = 0; i < 60 * 40; ++i)
        e.Step(kStep);
    for (auto _ : state) {
        e.Step(kStep);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(e.ObjectCount());
}

// Single frames of the menu, one minute per iteration after the first frames (which
// make every component's first-active calls): the slowest of them, as the counter
// "slowest_us", and the one that 99.9 % of frames stay under, "p999_us" (a frame that
// makes a ship, as a rule). The time per iteration is the whole minute.
void MenuDecorationSlowestFrame(benchmark::State& state) {
    engine::Engine e(QuietOptions());
    engine::UiSystem::Install(e).SetScreenSize({720, 1280});
    e.Prefs().SetInt(quadrant::FrameRateDisplay::kPrefKey, 1);
    quadrant::BuildMenuDecoration(e);
    for (int i = 0; i < 3; ++i)
        e.Step(kStep);
    std::vector<double> frames;
    for (auto _ : state) {
        for (int i = 0; i < 60 * 60; ++i) {
            const auto start = std::chrono::steady_clock::now();
            e.Step(kStep);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            frames.push_back(took.count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["slowest_us"] = frames.back();
    state.counters["p999_us"] = frames[frames.size() * 999 / 1000];
}

void EmptyFrame(benchmark::State& state) {
    DecorationFrames(state, [](engine::Engine&) {});
}

void MenuDecorationFrame(benchmark::State& state) {
    DecorationFrames(state, [](engine::Engine& e) { quadrant::BuildMenuDecoration(e); });
}

void ArenaDecorationFrame(benchmark::State& state) {
    DecorationFrames(state, [](engine::Engine& e) {
        quadrant::BuildArenaDecoration(e, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, 1.0f}, 7.5f);
    });
}

}  // namespace

BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuDecorationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArenaDecorationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuDecorationSlowestFrame)->Unit(benchmark::kMillisecond);
