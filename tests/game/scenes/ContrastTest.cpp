// Every text on the game's screens stands out from what it is drawn on: a contrast of
// at least 4.5:1. Each scene is built headless through the real flow (menu, PLAY, the
// loading screen, the run), its user interface gathered as the renderer would get it,
// and each text is checked against what lies under the middle of its box: the rects
// drawn before it there, blended in order over the camera's clear colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/FrameCollector.h"
#include "engine/ui/ColorContrast.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Window.h"
#include "game/core/GameManager.h"
#include "game/core/GameSpeedManager.h"
#include "game/core/Loader.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/InGameData.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIController.h"
#include "game/tutorials/MenuTutorialGuide.h"

namespace {

using namespace engine;
using namespace quadrant;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kMinimum = 4.5f;

bool Contains(const UiRectDraw& r, glm::vec2 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}

// What the text at `index` is drawn on: every flat rect before it that covers its box's
// middle (icons are no background), over the clear colour.
glm::vec3 Behind(const std::vector<UiDraw>& ui, std::size_t index, glm::vec3 clear) {
    const UiTextDraw& text = ui[index].text;
    const glm::vec2 middle = (text.min + text.max) * 0.5f;
    glm::vec3 back = clear;
    for (std::size_t i = 0; i < index; ++i) {
        const UiDraw& d = ui[i];
        if (d.kind == UiDraw::Kind::Rect && d.rect.icon < 0 && Contains(d.rect, middle)) {
            back = Over(d.rect.color, back);
        }
    }
    return back;
}

class ContrastTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Prefs().SetInt("IsTutorialComplited", 1);
        UiSystem::Install(engine).SetScreenSize({720.0f, 1280.0f});
        SetupGame(engine);
        engine.Scenes().SetAsyncLoadFrames(4);
    }
    void TearDown() override { Loader::Reset(); }

    void StepUntil(const std::string& scene, int frames = 30) {
        for (int i = 0; i < frames && engine.Scenes().ActiveScene().name != scene; ++i) {
            engine.Step(kStep);
        }
        ASSERT_EQ(engine.Scenes().ActiveScene().name, scene);
    }

    // Checks every text of the scene's current frame; returns how many were checked.
    int CheckTexts(glm::ivec2 screen = {720, 1280}) {
        FrameCollector frames;
        frames.Collect(engine, screen.x, screen.y);
        const glm::vec3 clear(frames.Scene().camera.clearColor);
        const std::vector<UiDraw>& ui = frames.Ui();
        int checked = 0;
        for (std::size_t i = 0; i < ui.size(); ++i) {
            if (ui[i].kind != UiDraw::Kind::Text) {
                continue;
            }
            const UiTextDraw& text = ui[i].text;
            const glm::vec3 back = Behind(ui, i, clear);
            const float ratio = ContrastRatio(Over(text.color, back), back);
            EXPECT_GE(ratio, kMinimum) << engine.Scenes().ActiveScene().name << ": \"" << text.text
                                       << "\" is " << ratio << ":1 on its background";
            ++checked;
            checkedTexts.push_back(text.text);
        }
        return checked;
    }

    Engine engine{EngineOptions{.seed = 3, .logToConsole = false, .captureLog = true}};
    std::vector<std::string> checkedTexts;
};

TEST_F(ContrastTest, EveryTextOfEveryScreenStandsOutFromItsBackground) {
    engine.Scenes().LoadNow(0);
    engine.Step(kStep);
    ASSERT_EQ(engine.Scenes().ActiveScene().name, "MainMenu");
    EXPECT_GE(CheckTexts(), 9) << "title, subtitle, best wave, coins, PLAY and the pages' toggles";

    GameManager::Instance->ChangeGameState(GameStates::Starting);
    StepUntil("Loading");
    // The progress label is written on the loading screen's first full frame.
    for (int i = 0; i < 3; ++i) {
        engine.Step(kStep);
    }
    ASSERT_EQ(engine.Scenes().ActiveScene().name, "Loading");
    EXPECT_GE(CheckTexts(), 3) << "title, hint and the progress label";

    StepUntil("GameScene");
    engine.Step(kStep);
    EXPECT_GE(CheckTexts(), 10) << "the run's screen: bars, counters, wave, speed, pages";
}

// The main menu's pages: the talent page with its buttons greyed, then some and then
// all of them affordable with the badge shown, and the skill page.
TEST_F(ContrastTest, EveryTextOfTheMainMenusPagesStandsOutFromItsBackground) {
    engine.Scenes().LoadNow(0);
    engine.Step(kStep);
    MainMenuUI& menu = *MainMenuUI::Instance;
    GameData& record = DataManager::Instance->GameData();
    menu.ShowPage(MainMenuUI::kTalentPage);
    engine.Step(kStep);
    EXPECT_GE(CheckTexts(), 14 * 4 + 3) << "the talent page, nothing affordable";
    record.Coin = 50;
    record.DamageLevel = 2;
    engine.Step(kStep);
    EXPECT_GE(CheckTexts(), 14 * 4 + 4) << "some affordable, the badge shown";
    record.Coin = 100000;
    engine.Step(kStep);
    EXPECT_GE(CheckTexts(), 14 * 4 + 4) << "every upgrade affordable";
    menu.ShowPage(MainMenuUI::kSkillPage);
    engine.Step(kStep);
    EXPECT_GE(CheckTexts(), 4) << "the skill page";
    menu.ShowPage(MainMenuUI::kMainPage);
    engine.Step(kStep);
    EXPECT_GE(CheckTexts(), 10) << "the main page with the badge";
}

// The panels of the menu's guided visit, each over the page or the popup it talks
// about, upright and on its side.
TEST_F(ContrastTest, EveryTextOfTheMenuVisitsPanelsStandsOutFromItsBackground) {
    engine.Prefs().SetInt("policy", 1);
    engine.Prefs().SetInt(MenuTutorialGuide::kPrefKey, 0);
    engine.Scenes().LoadNow(0);
    DataManager::Instance->GameData().Coin = 111;
    engine.Step(kStep);
    engine.Step(kStep);
    int steps = 0;
    while (MenuTutorialGuide::Instance && MenuTutorialGuide::Instance->IsOn() && steps < 12) {
        for (int i = 0; i < 14; ++i) {
            engine.Step(kStep);  // the panel's pop
        }
        SCOPED_TRACE(TutorialMenuStateName(MenuTutorialGuide::Instance->CurrentStep()));
        EXPECT_GE(CheckTexts(), 3) << "the panel's title and text, and what is under it";
        EXPECT_GE(CheckTexts({1280, 720}), 3);
        const engine::Selectable* control = MenuTutorialGuide::Instance->StepControl();
        ASSERT_NE(control, nullptr);
        const PressPoint press = FindPressPoint(engine, control->GetObject().Name());
        ASSERT_TRUE(press.ok) << press.why;
        engine.Step(kStep, {{PointerAction::Down, 1, press.point, false},
                            {PointerAction::Up, 1, press.point, false}});
        engine.Step(kStep);
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    for (const char* title : {"TALENTS", "DAMAGE", "LASTING LEVELS", "THE CARD", "READY", "NEXT"}) {
        EXPECT_NE(std::find(checkedTexts.begin(), checkedTexts.end(), title), checkedTexts.end())
            << title;
    }
}

// The run's panels and overlays, each opened as the player opens it: the upgrade
// panel's pages with their buttons greyed and then affordable, the pause overlay, the
// game-over panel and the end panel with its report.
TEST_F(ContrastTest, EveryTextOfTheRunsPanelsStandsOutFromItsBackground) {
    engine.Scenes().LoadNow(0);
    engine.Step(kStep);
    GameManager::Instance->ChangeGameState(GameStates::Starting);
    StepUntil("GameScene");
    engine.Step(kStep);
    UIController& screen = *UIController::Instance;
    const auto settle = [&] {  // a panel's pop runs its course
        for (int i = 0; i < 20; ++i)
            engine.Step(kStep);
    };
    for (const int page :
         {UIController::kOffensivePage, UIController::kDefensivePage, UIController::kIncomePage}) {
        screen.MainPanelTurnOn(page);
        settle();
        EXPECT_GE(CheckTexts(), 20) << "page " << page << ", nothing affordable";
    }
    for (int i = 0; i < 500; ++i)
        InGameData::Instance->AddExpPerEnemy();
    settle();
    EXPECT_GE(CheckTexts(), 20) << "every upgrade affordable";

    GameSpeedManager::Instance->PauseGameButton_Func();
    settle();
    EXPECT_GE(CheckTexts(), 23) << "the pause overlay";
    GameSpeedManager::Instance->ResumeGameButton_Func();

    InGameData::Instance->DamageTower(1.0e6f);
    for (int i = 0; i < 70; ++i)
        engine.Step(kStep);
    ASSERT_TRUE(screen.GameOverPanelWindow->IsOpen());
    EXPECT_GE(CheckTexts(), 27) << "the game-over panel";

    screen.EndPanelWindow->Open();
    settle();
    ASSERT_FALSE(screen.GameOverPanelWindow->IsOpen());
    EXPECT_GE(CheckTexts(), 30) << "the end panel";
}

// The guide's nine panels over the run, upright and on its side, each opened on its own
// as its step opens it (the experience step's with its backdrop); each panel's title and
// text must be among the texts checked.
TEST_F(ContrastTest, TheGuidesPanelsTextsStandOutInPortraitAndLandscape) {
    engine.Scenes().LoadNow(0);
    engine.Step(kStep);
    GameManager::Instance->ChangeGameState(GameStates::Starting);
    StepUntil("GameScene");
    engine.Step(kStep);
    const auto named = [&](const std::string& name) {  // switched off ones too
        Object* found = nullptr;
        engine.ForEachObject([&](Object& o) {
            if (!found && o.Name() == name)
                found = &o;
        });
        return found;
    };
    const auto textOf = [&](const std::string& name) {
        Object* o = named(name);
        Text* text = o ? o->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : std::string();
    };
    Object* backdrop = named("TutorialBackground");
    ASSERT_NE(backdrop, nullptr);
    for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        engine.GetService<UiSystem>()->SetScreenSize(glm::vec2(screen));
        for (int i = 0; i < 9; ++i) {
            const std::string name = "TutorialPanel" + std::to_string(i);
            SCOPED_TRACE(testing::Message() << name << " at " << screen.x << "x" << screen.y);
            Object* panel = named(name);
            ASSERT_NE(panel, nullptr);
            backdrop->SetActive(i == 2);
            panel->GetComponent<Window>()->Open();
            for (int f = 0; f < 20; ++f)  // the pop runs its course
                engine.Step(kStep);
            checkedTexts.clear();
            CheckTexts(screen);
            for (const std::string& text : {textOf(name + "Title"), textOf(name + "Text")}) {
                ASSERT_FALSE(text.empty());
                EXPECT_NE(std::find(checkedTexts.begin(), checkedTexts.end(), text),
                          checkedTexts.end())
                    << text;
            }
            panel->GetComponent<Window>()->Close();
        }
    }
}

// The terms dialog of the first launch, over the dimmed menu, upright and on its side.
TEST_F(ContrastTest, TheConsentDialogsTextsStandOutInPortraitAndLandscape) {
    for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine.GetService<UiSystem>()->SetScreenSize(glm::vec2(screen));
        engine.Scenes().LoadNow(0);
        engine.Step(kStep);
        ASSERT_NE(engine.Find("PolicyDialog"), nullptr);
        checkedTexts.clear();
        CheckTexts(screen);
        for (const char* text : {"Terms of service", "Privacy policy", "ACCEPT"}) {
            EXPECT_NE(std::find(checkedTexts.begin(), checkedTexts.end(), text), checkedTexts.end())
                << text;
        }
    }
}

}  // namespace
