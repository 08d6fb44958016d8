// The frame-rate display: its number in the real menu scene at several game speeds, the
// number itself, and the setting, key and menu toggle that show it.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/decoration/FPSCounter.h"
#include "game/decoration/FrameRateDisplay.h"
#include "tests/game/decoration/DecorationTestSupport.h"

using namespace quadrant;

namespace {

using decorationtest::kStep;
using FrameRateTest = decorationtest::MenuTest;

// The stored setting, the F3 key and the menu's toggle each show or hide the display,
// and the others follow.
TEST_F(FrameRateTest, TheSettingTheKeyAndTheToggleSwitchTheDisplay) {
    Open(1.0f);
    EXPECT_FALSE(DisplayShown());
    EXPECT_FALSE(FpsToggle().IsOn());

    E().GetInput().ReportKeyPressed(engine::Key::F3);
    E().Step(kStep);
    EXPECT_TRUE(DisplayShown());
    EXPECT_TRUE(FpsToggle().IsOn());
    EXPECT_EQ(E().Prefs().GetInt(FrameRateDisplay::kPrefKey, 0), 1);
    E().Step(kStep);  // a key counts once
    EXPECT_TRUE(DisplayShown());

    FpsToggle().SetIsOn(false);
    EXPECT_FALSE(DisplayShown());
    EXPECT_EQ(E().Prefs().GetInt(FrameRateDisplay::kPrefKey, 1), 0);

    E().GetInput().ReportKeyPressed(engine::Key::F2);
    E().Step(kStep);
    EXPECT_FALSE(DisplayShown());

    Open(1.0f, true);
    EXPECT_TRUE(DisplayShown());
    EXPECT_TRUE(FpsToggle().IsOn());
}

// The display multiplies the average time step back by the game speed: the real frame
// rate at any speed, 0 at speed 0 (also after a long standstill), and the real rate from
// the first frame on.
TEST_F(FrameRateTest, TheFrameCounterShowsRealFramesAtAnySpeed) {
    struct Case {
        float speed;
        int frames;
        const char* shown;
    };
    const Case cases[] = {{1.0f, 1, "60"},   {1.0f, 120, "60"}, {2.0f, 120, "60"},
                          {1.5f, 120, "60"}, {0.5f, 120, "60"}, {0.0f, 1, "0"},
                          {0.0f, 120, "0"}};
    for (const Case& c : cases) {
        Open(1.0f, true);
        E().GetTime().SetTimeScale(c.speed);
        for (int i = 0; i < c.frames; ++i)
            E().Step(kStep);
        EXPECT_EQ(E().Find("FPSText")->GetComponent<engine::Text>()->GetText(), c.shown)
            << c.speed << " x" << c.frames;
    }
}

// Halves go to the even neighbour; no steps, or steps that took no time, show 0.
TEST(FPSCounterValue, RoundsHalvesToEvenAndNeverShowsGarbage) {
    std::array<float, FPSCounter::kFrames> quarter{};
    quarter.fill(0.25f);  // 4 frames a second, exactly
    std::array<float, FPSCounter::kFrames> none{};
    struct Case {
        const std::array<float, FPSCounter::kFrames>* steps;
        int count;
        float speed;
        int shown;
    };
    const Case cases[] = {{&quarter, 50, 1.0f, 4},   {&quarter, 50, 0.625f, 2},
                          {&quarter, 50, 0.875f, 4}, {&quarter, 50, 0.375f, 2},
                          {&quarter, 50, 0.0f, 0},   {&none, 50, 1.0f, 0},
                          {&none, 0, 1.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FPSCounter::FramesPerSecond(*c.steps, c.count, c.speed), c.shown) << c.speed;
}

}  // namespace
