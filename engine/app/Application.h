#pragma once
// The application loop: picks the backend (an SDL window with OpenGL and OpenAL, or
// headless: no window, no sound device, a fixed step as fast as it can), runs frames,
// feeds input from the platform, a script or a bot, and renders.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1;  // stop after this many frames (-1: no limit)
    double seconds = -1.0;     // stop after this much unscaled time (-1: no limit)
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: the default data folder
    std::string screenshot;         // PNG of the last frame (window mode)
    std::string script;             // automation script file
    bool autoplay = false;
    int width = 720;
    int height = 1280;
    bool vsync = true;
    bool hiddenWindow = false;
    float fixedStep = 1.0f / 60.0f;
    // Step by fixedStep in a window too, instead of the clock: a scripted or bot run
    // then plays the same frames and draws the same pictures every time.
    bool alwaysFixedStep = false;
    // In a window, draw only the frames that pictures are taken of: a script then
    // reaches a late moment of a run quickly (with alwaysFixedStep, the same moment).
    bool drawOnlyScreenshots = false;
};

// What the game plugs into the loop.
struct GameHooks {
    std::function<void(Engine&)> setup;               // build list, game services
    std::function<nlohmann::json(Engine&)> dumpGame;  // the "game" member of a dump
    // A bot that plays through the same input a person uses.
    std::function<void(Engine&, std::vector<PointerEvent>&)> autoplay;
};

// Runs the game; returns the process exit code: 0 when it ends normally (also on
// SIGINT/SIGTERM, after saving), 1 when a script's expect fails or a screenshot cannot
// be written, 2 for a bad script or a request the run cannot serve.
int RunApplication(const AppOptions& options, const GameHooks& hooks);

// The JSON state line of a dump: scene, frame, game time, time scale, the assets
// folder in use, active objects, the user interface ("ui", see UiDump.h), the game's
// own member and the step profile. With `only`, just that top-level member (the rest
// left out unbuilt): what a check of one member needs.
nlohmann::json DumpState(Engine& engine, const GameHooks& hooks, std::string_view only = {});

}  // namespace engine
