#include <gtest/gtest.h>

#include "engine/core/Tween.h"
#include "game/screens/HealthBar.h"
#include "tests/game/screens/RunScreenTestSupport.h"

using namespace quadrant;
using runscreentest::RunScreenTest;

namespace {

// The speed steps 1, 2 and 3 are the time scales 1, 1.5 and 2; a step past either end
// changes nothing, and the label shows the step.
TEST_F(RunScreenTest, SpeedButtonsStepTheTimeScaleByAHalf) {
    StartRun();
    struct Case {
        const char* press;
        int step;
        float scale;
    };
    const Case steps[] = {
        {"SpeedDecreaseButton", 1, 1.0f}, {"SpeedIncreaseButton", 2, 1.5f},
        {"SpeedIncreaseButton", 3, 2.0f}, {"SpeedIncreaseButton", 3, 2.0f},
        {"SpeedDecreaseButton", 2, 1.5f}, {"SpeedDecreaseButton", 1, 1.0f},
    };
    for (const Case& c : steps) {
        Press(c.press);
        EXPECT_EQ(Speed().Index(), c.step) << c.press;
        EXPECT_FLOAT_EQ(TimeScale(), c.scale) << c.press;
        EXPECT_EQ(TextOf("SpeedText"), std::to_string(c.step)) << c.press;
    }
}

// A pause at step 2 saves 1.5 and stops the game; resume gives 1.5 back and the label
// still shows 2. Raising the speed while paused goes from 0 to 0.5 and a step up, and
// the resume still restores what the pause saved.
TEST_F(RunScreenTest, PauseAndResumeKeepTheSpeedOfTheStep) {
    StartRun();
    Press("SpeedIncreaseButton");
    Press("PauseButton");
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("PauseWindow"));
    Press("ResumeButton");
    EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
    EXPECT_FALSE(Shown("PauseWindow"));
    EXPECT_EQ(TextOf("SpeedText"), "2");

    Speed().PauseGameButton_Func();
    Speed().IncreaseTimeScale_Button();
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
    EXPECT_EQ(Speed().Index(), 3);
    Speed().ResumeGameButton_Func();
    EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
}

// A second pause keeps the speed saved by the first, and a resume without a pause does
// nothing, so neither can leave the game stuck at speed 0.
TEST_F(RunScreenTest, RepeatedPausesAndAStrayResumeNeverStopTheGameForGood) {
    StartRun();
    Speed().ResumeGameButton_Func();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    Speed().PauseGameButton_Func();
    Speed().PauseGameButton_Func();
    Speed().ResumeGameButton_Func();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    Speed().ResumeGameButton_Func();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

// While paused nothing of the run moves: the wave clock, the enemies, the regeneration,
// the bars' animations and the screen's timed routines all follow game time.
TEST_F(RunScreenTest, WhilePausedNothingOfTheRunMoves) {
    StartRun();
    Run(3.0f);  // the first enemies walk in (the turrets meet them at about 4 s)
    ASSERT_FALSE(Enemies().empty());
    Data().DamageTower(30.0f);  // a bar animation and regeneration under way
    Press("PauseButton");
    const float clock = Spawner().WaveTimerUI();
    const glm::vec3 enemyAt = Enemies().front()->GetTransform().Position();
    const float health = Data().GetHealth();
    const float bar = Data()._healthBar->Value();
    const double gameTime = E().GetTime().GameTime();
    Run(5.0f);
    EXPECT_EQ(Spawner().WaveTimerUI(), clock);
    EXPECT_EQ(Enemies().front()->GetTransform().Position(), enemyAt);
    EXPECT_EQ(Data().GetHealth(), health);
    EXPECT_EQ(Data()._healthBar->Value(), bar);
    EXPECT_EQ(E().GetTime().GameTime(), gameTime);
    Press("ResumeButton");
    Run(1.0f);
    EXPECT_GT(Spawner().WaveTimerUI(), clock);
}

// Losing the window's focus (or being minimised) pauses by itself; the back action
// (Escape, a phone's back button) pauses and resumes. Neither acts while the tower is
// lost.
TEST_F(RunScreenTest, FocusLossAndTheBackActionPauseTheRun) {
    StartRun();
    Press("SpeedIncreaseButton");
    E().GetInput().ReportFocusLost();
    Step();
    EXPECT_TRUE(Speed().IsPaused());
    EXPECT_TRUE(Shown("PauseWindow"));
    E().GetInput().ReportFocusLost();  // a second one while paused
    Step();
    E().GetInput().ReportBackPressed();
    Step();
    EXPECT_FALSE(Speed().IsPaused());
    EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
    E().GetInput().ReportBackPressed();
    Step();
    EXPECT_TRUE(Speed().IsPaused());
    E().GetInput().ReportBackPressed();
    Step();
    EXPECT_FLOAT_EQ(TimeScale(), 1.5f);

    Lose();
    Step();
    for (const bool focus : {true, false}) {
        focus ? E().GetInput().ReportFocusLost() : E().GetInput().ReportBackPressed();
        Step();
        EXPECT_FALSE(Speed().IsPaused()) << (focus ? "focus" : "back");
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    }
}

// A loss locks the speed controls at step 1, normal speed; a revive unlocks them and
// leaves the speed at 1 until the player changes it.
TEST_F(RunScreenTest, ALossLocksTheSpeedControlsUntilARevive) {
    StartRun();
    Press("SpeedIncreaseButton");
    Press("SpeedIncreaseButton");
    Lose();
    Step();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(TextOf("SpeedText"), "1");
    for (const char* name : {"SpeedIncreaseButton", "SpeedDecreaseButton", "PauseButton"}) {
        EXPECT_FALSE(Interactable(name)) << name;
    }
    Press("SpeedIncreaseButton");
    EXPECT_EQ(Speed().Index(), 1) << "a locked button does not react";
    Run(1.1f);
    Press("ReviveButton");
    EXPECT_TRUE(Interactable("SpeedIncreaseButton"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    Press("SpeedIncreaseButton");
    EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
}

// The time scale belongs to the application: leaving a paused or fast run for the main
// menu gives the menu normal speed.
TEST_F(RunScreenTest, LeavingTheRunSetsNormalSpeedAgain) {
    for (const char* leave : {"MainMenuButton", "PauseMenuButton"}) {
        StartRun();
        Press("SpeedIncreaseButton");
        if (std::string(leave) == "PauseMenuButton")
            Press("PauseButton");
        Press(leave);
        for (int i = 0; i < 60 && E().Scenes().ActiveScene().name != "MainMenu"; ++i)
            Step();
        EXPECT_EQ(E().Scenes().ActiveScene().name, "MainMenu") << leave;
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << leave;
    }
}

}  // namespace
