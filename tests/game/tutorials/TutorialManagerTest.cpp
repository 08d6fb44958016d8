// The guided first run, played through the real run screen: its steps in order, what
// each shows and unlocks, the timed steps on game time, the handlers connected only
// while their step is current, a later run without any guide, and a loss on the way.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/tutorials/TutorialTestSupport.h"

namespace {

using quadrant::TutorialManager;
using tutorialtest::State;
using tutorialtest::TutorialTest;

// The buttons the guide locks; the corner menu and the toggles stay free throughout.
constexpr const char* kLocked[] = {
    "DamageButton",      "AttackSpeedButton",   "HealthButton",
    "CoinPerWaveButton", "OffensivePageButton", "DefensivePageButton",
    "IncomePageButton",  "SpeedIncreaseButton", "SpeedDecreaseButton",
};
constexpr const char* kFree[] = {"MainMenuButton", "SoundToggle", "MusicToggle"};
// The buttons the steps wait for, in step order.
constexpr const char* kStepButtons[] = {"OffensivePageButton", "DamageButton",
                                        "AttackSpeedButton",   "DefensivePageButton",
                                        "IncomePageButton",    "SpeedIncreaseButton"};

// A click as the button raises it, whether or not a finger could press it now.
void Click(engine::Object* o) {
    ASSERT_NE(o, nullptr);
    o->GetComponent<engine::Button>()->OnClick();
}

TEST_F(TutorialTest, TheGuidedRunGoesThroughItsStepsInOrder) {
    struct Row {
        const char* step;
        int panel;  // -1: none
        bool backdrop;
        bool speedShown;
        const char* unlocked;  // the one locked button that can be pressed now
        int upgradePage;       // the page of the open upgrade panel, 0 when closed
    };
    const Row rows[] = {
        {"Starting", 0, false, false, nullptr, 0},
        {"TapToScene", 1, false, false, nullptr, 0},
        {"Experience", 2, true, false, nullptr, 0},
        {"WaitForExp", -1, false, false, nullptr, 0},
        {"Offensive", 3, false, false, "OffensivePageButton", 0},
        {"Damage", 4, false, false, "DamageButton", 1},
        {"AttackSpeed", 5, false, false, "AttackSpeedButton", 1},
        {"Defensive", 6, false, false, "DefensivePageButton", 1},
        {"Income", 7, false, false, "IncomePageButton", 2},
        {"GameSpeed", 8, false, true, "SpeedIncreaseButton", 3},
    };
    StartRun();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        if (std::string(row.step) != "Starting") {
            Advance();
            ASSERT_FALSE(HasFatalFailure());
            Step();  // the new step acts from its first frame on
        }
        EXPECT_EQ(CurrentName(), row.step);
        EXPECT_EQ(quadrant::DumpGame(E())["run"]["tutorial"], row.step);
        EXPECT_EQ(ShownPanel(), row.panel);
        EXPECT_EQ(Shown("TutorialBackground"), row.backdrop);
        EXPECT_EQ(Shown("GameSpeed"), row.speedShown);
        EXPECT_FALSE(Shown("PauseButton"));
        for (const char* name : kLocked) {
            const bool unlocked = row.unlocked && std::string(name) == row.unlocked;
            EXPECT_EQ(Interactable(name), unlocked) << name;
        }
        for (const char* name : kFree)
            EXPECT_TRUE(Interactable(name)) << name;
        EXPECT_EQ(Screen().MainPanelButtonIndex(), row.upgradePage);
        EXPECT_EQ(E().Prefs().GetInt("IsTutorialComplited", 0), 0);
    }
    // The steps' buttons did their own work too: two upgrades and one speed step.
    EXPECT_EQ(Data().LevelOf(quadrant::UpgradeFamily::Damage), 1);
    EXPECT_EQ(Data().LevelOf(quadrant::UpgradeFamily::AttackSpeed), 1);

    Press("SpeedIncreaseButton");
    EXPECT_EQ(CurrentName(), "Empty");
    EXPECT_EQ(E().Prefs().GetInt("IsTutorialComplited", 0), 1);
    EXPECT_EQ(Speed().Index(), 2);
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_TRUE(Shown("GameSpeed"));
    EXPECT_FALSE(Shown("PauseButton")) << "hidden for the rest of this run";
    for (const char* name : {"OffensivePageButton", "DefensivePageButton", "IncomePageButton",
                             "SpeedIncreaseButton", "SpeedDecreaseButton"})
        EXPECT_TRUE(Interactable(name)) << name;
    // From now on the screen sets the upgrades by experience, as in any run.
    GiveExp(54 - Data().Exp());
    Step();
    EXPECT_TRUE(Interactable("DamageButton")) << "54 buys the second level";
    EXPECT_TRUE(Interactable("HealthButton"));
    EXPECT_EQ(quadrant::DumpGame(E())["run"]["tutorial"], "Empty");
}

TEST_F(TutorialTest, WithoutATapTheTapStepEndsAtFortyExperience) {
    StartRun();
    FreezeWaves();  // no kills: the experience is what the test gives
    AdvanceTo(State::TapToScene);
    ASSERT_EQ(Data().Exp(), 0);
    GiveExp(TutorialManager::kTapStepExp - 1);
    Step(30);
    EXPECT_EQ(Current(), State::TapToScene);
    EXPECT_EQ(ShownPanel(), 1);
    GiveExp(1);
    Step();
    EXPECT_EQ(Current(), State::Experience);
    EXPECT_EQ(ShownPanel(), -1) << "panel 2 comes with the step's first frame";
    Step();
    EXPECT_EQ(ShownPanel(), 2);
}

// The explanation of experience lasts five seconds of game time even when the
// experience for the upgrades is there already; the pause stops its clock; then the
// waiting step passes in its first frame.
TEST_F(TutorialTest, TheExperienceStepRunsItsFiveSecondsWhateverTheExperience) {
    StartRun();
    FreezeWaves();
    AdvanceTo(State::Experience);
    GiveExp(TutorialManager::kUpgradeStepExp);
    int frames = 0;
    for (; frames < 270 && Current() == State::Experience; ++frames)
        Step();
    EXPECT_EQ(Current(), State::Experience) << "4.5 seconds in";
    Speed().PauseGameButton_Func();
    Run(10.0f);
    EXPECT_EQ(Current(), State::Experience) << "paused";
    EXPECT_EQ(ShownPanel(), 2);
    Speed().ResumeGameButton_Func();
    for (; frames < 400 && Current() == State::Experience; ++frames)
        Step();
    EXPECT_NEAR(frames, 300, 2) << "frames of 1/60 s in the step, the pause aside";
    EXPECT_EQ(Current(), State::WaitForExp);
    EXPECT_FALSE(Shown("TutorialBackground"));
    Step();
    EXPECT_EQ(Current(), State::Offensive);
    Step();
    EXPECT_EQ(ShownPanel(), 3);
}

// A click on a button whose step is still to come reaches no handler of the guide,
// even when the button was not locked (here: its click raised directly).
TEST_F(TutorialTest, AClickBeforeItsStepDoesNothingForTheGuide) {
    struct Case {
        State at;
        int panel;
        int firstEarly;  // the first of kStepButtons that is early there
    };
    for (const Case c : {Case{State::TapToScene, 1, 0}, Case{State::WaitForExp, -1, 0},
                         Case{State::Offensive, 3, 1}, Case{State::Income, 7, 5}}) {
        StartRun();
        FreezeWaves();
        AdvanceTo(c.at);
        for (int i = c.firstEarly; i < 6; ++i) {
            Click(Named(kStepButtons[i]));
            Step();
            EXPECT_EQ(Current(), c.at) << kStepButtons[i] << " in " << CurrentName();
            EXPECT_EQ(ShownPanel(), c.panel) << kStepButtons[i];
        }
    }
}

// Each step's handler runs once however often its button is clicked: the flow never
// goes back, and none of the handlers outlives the guide (the offensive one would lock
// its page button in a later click).
TEST_F(TutorialTest, AStepsButtonClickedAgainRunsItsHandlerOnce) {
    StartRun();
    AdvanceTo(State::Offensive);
    Step();
    for (int i = 0; i < 6; ++i) {
        const State step = Current();
        Click(Named(kStepButtons[i]));
        Click(Named(kStepButtons[i]));  // a second finger in the same frame
        const State next = Current();
        EXPECT_EQ(static_cast<int>(next), static_cast<int>(step) + 1) << kStepButtons[i];
        Step();
        for (int j = 0; j <= i; ++j)  // and again, each earlier one, a frame later
            Click(Named(kStepButtons[j]));
        Step();
        const State expected = next == State::Finish ? State::Empty : next;
        EXPECT_EQ(Current(), expected) << kStepButtons[i];
    }
    EXPECT_EQ(ShownPanel(), -1);
    for (const char* name :
         {"OffensivePageButton", "DefensivePageButton", "IncomePageButton", "SpeedIncreaseButton"})
        EXPECT_TRUE(Interactable(name)) << name;
}

// After the guided run the tutorial object of every run stays in its empty step: no
// panel, hidden controls shown, and the buttons left to the screen.
TEST_F(TutorialTest, ATutorialCreatedAfterCompletionNeverShowsAPanel) {
    tutorialDone = true;
    StartRun();
    Screen().OffensivePageButton->SetInteractable(false);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        if (frame == 150)
            Tap();
        else
            Step();
        if (frame == 300)
            GiveExp(100);
        ASSERT_EQ(Current(), State::Empty) << "frame " << frame;
        ASSERT_EQ(ShownPanel(), -1) << "frame " << frame;
    }
    EXPECT_FALSE(Shown("TutorialBackground"));
    EXPECT_TRUE(Shown("GameSpeed"));
    EXPECT_TRUE(Shown("PauseButton"));
    EXPECT_FALSE(Interactable("OffensivePageButton")) << "the guide never touches a button";
    EXPECT_TRUE(Interactable("DamageButton")) << "the screen's rule: 100 experience";
    for (const char* name : kStepButtons)
        Click(Named(name));
    Step();
    EXPECT_EQ(Current(), State::Empty);
    EXPECT_EQ(ShownPanel(), -1);
}

// A loss during the guide opens the end panel at once (no revive is offered); the
// guide is not complete, so after CONTINUE the menu sends the player into a new guided
// run from its start. In the speed step the loss keeps the speed buttons locked.
TEST_F(TutorialTest, ALossDuringTheGuidedRunOpensTheEndPanelAndTheNextRunGuidesAgain) {
    record = [this](quadrant::GameData&) { E().Prefs().SetInt("policy", 1); };
    for (const State at : {State::Starting, State::Damage, State::GameSpeed}) {
        SCOPED_TRACE(quadrant::TutorialStateName(at));
        StartRun();
        AdvanceTo(at);
        Step();
        Lose();
        Run(1.1f);
        EXPECT_TRUE(Shown("EndPanel"));
        EXPECT_FALSE(Shown("GameOverPanel"));
        EXPECT_EQ(Current(), at);
        EXPECT_FALSE(Interactable("SpeedIncreaseButton"));
        Press("EndPanelContinueButton");
        for (int i = 0; i < 300 && !(E().Scenes().ActiveScene().name == "GameScene" &&
                                     TutorialManager::Instance && Shown("TutorialPanel0"));
             ++i)
            Step();
        ASSERT_EQ(E().Scenes().ActiveScene().name, "GameScene");
        EXPECT_EQ(Current(), State::Starting);
        EXPECT_EQ(ShownPanel(), 0);
        EXPECT_EQ(E().Prefs().GetInt("IsTutorialComplited", 0), 0);
    }
}

}  // namespace
