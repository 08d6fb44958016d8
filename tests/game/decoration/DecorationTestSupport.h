#pragma once
// Shared by the decoration tests: the real menu scene in a headless engine at a fixed
// step, stored preferences in memory.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Loader.h"
#include "game/decoration/FrameRateDisplay.h"
#include "game/scenes/GameScenes.h"

namespace decorationtest {

inline constexpr float kStep = 1.0f / 60.0f;

// The menu scene opened afresh at a given game speed, the frame-rate display shown or not.
class MenuTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine_;

    void Open(float timeScale, bool frameRateShown = false) {
        engine_.reset();
        quadrant::Loader::Reset();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 1, .logToConsole = false, .captureLog = true});
        engine::Engine& e = *engine_;
        engine::UiSystem::Install(e).SetScreenSize({720, 1280});
        quadrant::SetupGame(e);
        e.Prefs().SetInt("IsTutorialComplited", 1);
        e.Prefs().SetInt("policy", 1);
        if (frameRateShown)
            e.Prefs().SetInt(quadrant::FrameRateDisplay::kPrefKey, 1);
        e.GetTime().SetTimeScale(timeScale);
        e.Scenes().LoadNow(0);
        e.Step(kStep);
        e.Step(kStep);
    }
    void TearDown() override {
        engine_.reset();
        quadrant::Loader::Reset();
    }
    engine::Engine& E() { return *engine_; }
    bool DisplayShown() { return E().Find("FrameRateDisplay") != nullptr; }
    engine::Toggle& FpsToggle() {
        return *E().Find(quadrant::FrameRateDisplay::kToggleName)->GetComponent<engine::Toggle>();
    }
};

}  // namespace decorationtest
