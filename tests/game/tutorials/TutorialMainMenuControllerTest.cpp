// The guided visit of the main menu, headless in the real menu scene: its steps in
// order, each ended only by its own control; the handlers as the scene's controls call
// them, also out of order; Finished() with an empty collection; the visit running
// once, and only after the guided first run.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/screens/MainMenuUI.h"
#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillEquipController.h"
#include "tests/game/tutorials/MenuTutorialTestSupport.h"

namespace {

using menututorialtest::kSteps;
using menututorialtest::MenuTutorialTest;
using menututorialtest::Step;
using quadrant::TutorialMainMenuController;

// Every control a step of the visit waits for, and PLAY.
const char* const kVisitControls[] = {
    "TalentPageToggle",     "DamageButton",         "PermanentNextButton", "SkillPageToggle",
    "ShockBombCard",        "ShockBombInfoButton",  "CardInfoNextButton",  "SkillInfoCloseButton",
    "ShockBombEquipButton", "MainPageToggle",       "PlayButton",          "AttackSpeedButton",
    "SatelliteCard",        "SatelliteEquipButton", "AddSkillSlot"};

TEST_F(MenuTutorialTest, TheVisitGoesStepByStepAndEachStepWaitsForItsOwnControlOnly) {
    SetPrefs(true, 0);
    OpenMenu();
    ASSERT_TRUE(On());
    EXPECT_FALSE(Shown("PlayButton"));
    for (const auto& c : kSteps) {
        SCOPED_TRACE(quadrant::TutorialMenuStateName(c.step));
        ASSERT_EQ(Current(), c.step) << "reached " << CurrentName();
        EXPECT_EQ(ShownPanel(), c.panel);
        ASSERT_NE(Guide()->StepControl(), nullptr);
        EXPECT_EQ(Guide()->StepControl()->GetObject().Name(), c.control);
        // Of the visit's controls only the step's can be pressed.
        for (const char* other : kVisitControls)
            EXPECT_EQ(Pressable(other), std::string(other) == c.control) << other;
        ASSERT_TRUE(Press(c.control));
        Run();
    }
    EXPECT_FALSE(On());
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_EQ(e.Prefs().GetInt(quadrant::MenuTutorialGuide::kPrefKey, -1), 1);
    EXPECT_EQ(quadrant::TutorialMainMenuController::Instance.Get(), nullptr);
    // What the visit did: one damage level bought with the run's coins, the first card
    // equipped, the main page shown with PLAY back and the menu's controls free again.
    EXPECT_EQ(Record().DamageLevel, 1);
    EXPECT_EQ(Record().Coin, 111 - 40);
    EXPECT_EQ(Record().ActiveSkills, (std::vector<std::string>{"ShockBomb"}));
    EXPECT_EQ(quadrant::MainMenuUI::Instance->Page(), quadrant::MainMenuUI::kMainPage);
    EXPECT_TRUE(Pressable("PlayButton"));
    EXPECT_TRUE(Pressable("SkillPageToggle"));
    EXPECT_TRUE(Pressable("TalentPageToggle"));
}

// A control used out of its turn, even by the program rather than a finger, leaves the
// visit where it is: no panel changes, no step is skipped.
TEST_F(MenuTutorialTest, AControlUsedOutOfItsTurnLeavesTheVisitAlone) {
    SetPrefs(true, 0);
    OpenMenu();
    ASSERT_EQ(Current(), Step::SelectTalent);
    auto& menu = *quadrant::MainMenuUI::Instance;
    menu._pageToggles[quadrant::MainMenuUI::kSkillPage]->SetIsOn(true);
    menu._pageToggles[quadrant::MainMenuUI::kMainPage]->SetIsOn(true);
    Named("PermanentNextButton")->GetComponent<engine::Button>()->OnClick();
    Named("CardInfoNextButton")->GetComponent<engine::Button>()->OnClick();
    Run();
    EXPECT_EQ(Current(), Step::SelectTalent);
    EXPECT_EQ(ShownPanel(), 0);
    // The step's own control still ends it.
    ASSERT_TRUE(Press("TalentPageToggle"));
    EXPECT_EQ(Current(), Step::UpgradeDamage);
}

// Later in the visit too: the controls of steps passed and of steps to come, raised by
// the program at a card step and at the last one, change nothing; each step still
// waits for its own control.
TEST_F(MenuTutorialTest, ControlsOfOtherStepsLeaveTheCardStepsAlone) {
    struct Case {
        Step at;
        std::vector<const char*> clicked;  // buttons whose click is raised
        const char* switchedOn;            // a page toggle turned on, or none
    };
    const Case cases[] = {
        {Step::SelectInfo, {"PermanentNextButton", "CardInfoNextButton", "ShockBombCard"}, nullptr},
        {Step::SelectEquip,
         {"PermanentNextButton", "CardInfoNextButton", "ShockBombCard"},
         "SkillPageToggle"},
        {Step::SelectMain, {"CardInfoNextButton", "ShockBombCard"}, "TalentPageToggle"},
    };
    SetPrefs(true, 0);
    OpenMenu();
    std::size_t next = 0;  // the entry of kSteps to do next
    for (const Case& c : cases) {
        SCOPED_TRACE(quadrant::TutorialMenuStateName(c.at));
        for (; kSteps[next].step != c.at; ++next) {
            Run(kPopFrames);
            ASSERT_TRUE(Press(kSteps[next].control)) << kSteps[next].control;
        }
        Run(kPopFrames);
        ASSERT_EQ(Current(), c.at) << "reached " << CurrentName();
        for (const char* name : c.clicked) {
            ASSERT_NE(Named(name), nullptr) << name;
            Named(name)->GetComponent<engine::Button>()->OnClick();
        }
        if (c.switchedOn)
            Named(c.switchedOn)->GetComponent<engine::Toggle>()->SetIsOn(true);
        Run();
        EXPECT_EQ(Current(), c.at);
        EXPECT_EQ(ShownPanel(), kSteps[next].panel);
    }
    // The last step's own control still ends the visit.
    ASSERT_TRUE(Press("MainPageToggle"));
    Run();
    EXPECT_FALSE(On());
    EXPECT_EQ(e.Prefs().GetInt(quadrant::MenuTutorialGuide::kPrefKey, -1), 1);
}

// The handlers called directly, in any order: each hides its own panel, locks its own
// controls and records its own next step, whatever the step was.
TEST_F(MenuTutorialTest, EachHandlerHidesItsPanelLocksItsControlsAndSetsItsNextStep) {
    using C = TutorialMainMenuController;
    struct Case {
        void (C::*handler)();
        int panel;
        Step next;
        const char* locked[2];  // controls the handler locks
    };
    const Case cases[] = {
        {&C::SelectMainButton, 9, Step::Complited, {nullptr, nullptr}},
        {&C::SelectSkillEquip, 8, Step::SelectMain, {"ShockBombEquipButton", nullptr}},
        {&C::CloseSkillInfo, 7, Step::SelectEquip, {nullptr, nullptr}},
        {&C::SelectSkillInfo, 5, Step::CardInfo, {"ShockBombInfoButton", nullptr}},
        {&C::SelectSkillCard, 4, Step::SelectInfo, {"ShockBombCard", nullptr}},
        {&C::SkillPanelSelected, 3, Step::SelectCard, {"SatelliteCard", "AddSkillSlot"}},
        {&C::DamageButtonSelected, 1, Step::Permanent, {"DamageButton", nullptr}},
        {&C::TalentButtonSelected, 0, Step::UpgradeDamage, {nullptr, nullptr}},
    };
    SetPrefs(true, 1);  // the guide stays away: the handlers alone act
    OpenMenu();
    ASSERT_FALSE(On());
    ASSERT_TRUE(Press("SkillPageToggle"));  // the card views come with the page
    ASSERT_NE(C::Instance.Get(), nullptr);
    C& controller = *C::Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        controller.ChangeTutorialState(Step::Start);
        controller._tutorialPanelArray[static_cast<std::size_t>(c.panel)]->SetActive(true);
        for (const char* name : c.locked) {
            if (name) {
                ASSERT_NE(Named(name), nullptr) << name;
                Named(name)->GetComponent<engine::Selectable>()->SetInteractable(true);
            }
        }
        (controller.*c.handler)();
        EXPECT_EQ(controller.State(), c.next);
        EXPECT_EQ(ShownPanel(), -1);
        for (const char* name : c.locked) {
            if (name) {
                EXPECT_FALSE(Named(name)->GetComponent<engine::Selectable>()->IsInteractable())
                    << name;
            }
        }
    }
}

// SelectSkillInfo with the pieces it touches missing or there: before the skill page
// made its card views it only hides its panel and moves on; with the card views but no
// popup it locks the info button only; with the popup open its close button too.
TEST_F(MenuTutorialTest, SelectSkillInfoLocksThePopupsCloseButtonWhenThereIsAPopup) {
    SetPrefs(true, 1);
    OpenMenu();
    TutorialMainMenuController& controller = *TutorialMainMenuController::Instance;
    ASSERT_EQ(Named("ShockBombInfoButton"), nullptr) << "no card views before the skill page";
    controller.SelectSkillInfo();
    EXPECT_EQ(controller.State(), Step::CardInfo);

    ASSERT_TRUE(Press("SkillPageToggle"));
    ASSERT_TRUE(Pressable("ShockBombInfoButton"));
    controller.ChangeTutorialState(Step::Start);
    controller.SelectSkillInfo();
    EXPECT_EQ(controller.State(), Step::CardInfo);
    EXPECT_FALSE(Named("ShockBombInfoButton")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(Shown("SkillInfoCloseButton")) << "no popup was opened";

    Named("ShockBombInfoButton")->GetComponent<engine::Button>()->SetInteractable(true);
    ASSERT_TRUE(Press("ShockBombInfoButton"));
    Run(kPopFrames);
    ASSERT_TRUE(Pressable("SkillInfoCloseButton"));
    controller.SelectSkillInfo();
    EXPECT_FALSE(Pressable("SkillInfoCloseButton"));
    EXPECT_FALSE(Named("SkillInfoCloseButton")->GetComponent<engine::Button>()->IsInteractable());
}

// Started() hides PLAY and locks _allButtons; Finished() shows PLAY and frees
// _allButtons, the add-slot control and the three buttons of every card view.
TEST_F(MenuTutorialTest, StartedHidesPlayAndLocksTheMenuAndFinishedGivesThemBack) {
    SetPrefs(true, 1);
    OpenMenu(100000);
    ASSERT_TRUE(Press("SkillPageToggle"));  // the card views come with the page
    TutorialMainMenuController& controller = *TutorialMainMenuController::Instance;
    ASSERT_FALSE(controller._allButtons.empty());
    engine::Object* play = Named("PlayButton");
    ASSERT_NE(play, nullptr);
    controller.Started();
    EXPECT_FALSE(play->ActiveSelf());
    for (const auto& control : controller._allButtons)
        EXPECT_FALSE(control->IsInteractable()) << control->GetObject().Name();
    const char* const cardControls[] = {
        "ShockBombCard",       "ShockBombInfoButton",  "ShockBombEquipButton", "SatelliteCard",
        "SatelliteInfoButton", "SatelliteEquipButton", "AddSkillSlot"};
    for (const char* name : cardControls) {
        ASSERT_NE(Named(name), nullptr) << name;
        Named(name)->GetComponent<engine::Selectable>()->SetInteractable(false);
    }
    controller.Finished();
    EXPECT_TRUE(play->ActiveSelf());
    for (const auto& control : controller._allButtons)
        EXPECT_TRUE(control->IsInteractable()) << control->GetObject().Name();
    for (const char* name : cardControls)
        EXPECT_TRUE(Named(name)->GetComponent<engine::Selectable>()->IsInteractable()) << name;
    Run();
    EXPECT_EQ(TutorialMainMenuController::Instance.Get(), nullptr);
    EXPECT_EQ(Named("TutorialMainMenuController"), nullptr);
}

// A collection without cards: Finished() unlocks the add-slot control, shows the start
// button and unlocks _allButtons, and nothing else.
TEST(TutorialMainMenuControllerAlone, FinishedWithAnEmptyCollection) {
    engine::Engine e{engine::EngineOptions{.seed = 1, .logToConsole = false}};
    engine::Object& row = e.CreateObject("Row");
    auto& skills = e.CreateObject("Skills").AddComponent<quadrant::SkillEquipController>();
    skills._emptySlotParentTransform = engine::Ref<engine::Object>(row);
    skills._addSlotTemplate = [](engine::Engine& en) -> engine::Object& {
        engine::Object& o = en.CreateObject("AddSkillSlot");
        auto& button = o.AddComponent<engine::Button>();
        button.SetInteractable(false);
        o.AddComponent<quadrant::EmptySkillSlotUI>()._addSlotButton =
            engine::Ref<engine::Button>(button);
        return o;
    };
    auto& controller = e.CreateObject("Controller").AddComponent<TutorialMainMenuController>();
    engine::Object& start = e.CreateObject("Start");
    start.SetActive(false);
    controller._startButton = engine::Ref<engine::Object>(start);
    auto& listed = e.CreateObject("Listed").AddComponent<engine::Button>();
    auto& other = e.CreateObject("Other").AddComponent<engine::Button>();
    listed.SetInteractable(false);
    other.SetInteractable(false);
    controller._allButtons = {engine::Ref<engine::Selectable>(listed)};
    e.Step(1.0f / 60.0f);
    ASSERT_TRUE(skills.SkillList().empty());
    ASSERT_NE(skills.GetSlotAddedUI(), nullptr);

    controller.Finished();
    EXPECT_TRUE(start.ActiveSelf());
    EXPECT_TRUE(listed.IsInteractable());
    EXPECT_TRUE(skills.GetSlotAddedUI()->_addSlotButton->IsInteractable());
    EXPECT_FALSE(other.IsInteractable());
    EXPECT_TRUE(controller.GetObject().IsDestroyRequested());
}

TEST_F(MenuTutorialTest, TheVisitRunsOnceAndASecondMenuVisitShowsNoPanel) {
    SetPrefs(true, 0);
    OpenMenu();
    for (const auto& c : kSteps) {
        Run(kPopFrames);  // the step's panel, with its NEXT button, pops open
        ASSERT_TRUE(Press(c.control)) << quadrant::TutorialMenuStateName(c.step);
    }
    Run();
    ASSERT_FALSE(On());
    OpenMenu();
    Run(kPopFrames);
    EXPECT_FALSE(On());
    EXPECT_EQ(Current(), Step::Start);
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_TRUE(Pressable("PlayButton"));
    EXPECT_TRUE(Pressable("SkillPageToggle"));
}

// The visit is shown only between the end of the guided run and its own end: not
// before the guided run is done, not after its own end, and not to a player who
// finished the guided run before the visit existed.
TEST_F(MenuTutorialTest, TheVisitIsShownOnlyOnceTheGuidedRunIsDone) {
    struct Case {
        const char* player;
        bool guidedRunDone;
        int visit;
        bool shown;
    };
    const Case cases[] = {
        {"has just finished the guided run", true, 0, true},
        {"has not finished the guided run", false, 0, false},
        {"has finished the visit", true, 1, false},
        {"finished the guided run before the visit existed", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        SetPrefs(c.guidedRunDone, c.visit);
        e.Prefs().SetInt("policy", 0);  // the terms dialog keeps the menu in place
        OpenMenu();
        Run(kPopFrames);
        EXPECT_EQ(On(), c.shown);
        EXPECT_EQ(ShownPanel(), c.shown ? 0 : -1);
        EXPECT_EQ(Shown("PlayButton"), !c.shown);
    }
}

// The guided run's end makes the visit due, unless it ran already.
TEST(MenuTutorialDue, TheGuidedRunsEndMakesTheVisitDueOnce) {
    engine::Preferences prefs;
    prefs.SetInt("IsTutorialComplited", 1);
    EXPECT_FALSE(quadrant::MenuTutorialGuide::IsDue(prefs));
    quadrant::MenuTutorialGuide::MarkDue(prefs);
    EXPECT_TRUE(quadrant::MenuTutorialGuide::IsDue(prefs));
    prefs.SetInt(quadrant::MenuTutorialGuide::kPrefKey, 1);
    quadrant::MenuTutorialGuide::MarkDue(prefs);
    EXPECT_FALSE(quadrant::MenuTutorialGuide::IsDue(prefs));
}

// The purchase never waits for coins the player cannot have: coins short of the first
// damage level are given; a level bought on an unfinished earlier visit is not asked
// for again.
TEST_F(MenuTutorialTest, TheDamageStepGivesMissingCoinsAndIsNotAskedForTwice) {
    SetPrefs(true, 0);
    OpenMenu(15);
    ASSERT_TRUE(Press("TalentPageToggle"));
    EXPECT_EQ(Current(), Step::UpgradeDamage);
    EXPECT_EQ(Record().Coin, 40);
    ASSERT_TRUE(Press("DamageButton"));
    EXPECT_EQ(Record().DamageLevel, 1);
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_EQ(Current(), Step::Permanent);

    OpenMenu(15);  // the visit left halfway starts again
    ASSERT_EQ(Current(), Step::SelectTalent);
    ASSERT_TRUE(Press("TalentPageToggle"));
    EXPECT_EQ(Current(), Step::Permanent);
    EXPECT_EQ(Record().Coin, 15);
    EXPECT_EQ(Record().DamageLevel, 1);
}

}  // namespace
