#pragma once
// The main menu in the real menu scene, headless, for a player who has just finished
// the guided first run: the menu's guided visit is due. Controls are pressed as a
// finger presses them, only when a player could (visible, unlocked, on top).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InputEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Loader.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorials/MenuTutorialGuide.h"
#include "game/tutorials/TutorialMainMenuController.h"

namespace menututorialtest {

using Step = quadrant::TutorialMainMenuController::TutorialMenuState;

class MenuTutorialTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kPopFrames = 14;  // a panel's pop, to its resting size

    void SetUp() override {
        engine::UiSystem::Install(e).SetScreenSize({720.0f, 1280.0f});
        quadrant::SetupGame(e);
        e.Scenes().SetAsyncLoadFrames(4);
    }
    void TearDown() override { quadrant::Loader::Reset(); }

    // The stored preferences of a player who accepted the terms; `guidedRunDone` is
    // "IsTutorialComplited", `visit` "IsMenuTutorialComplited" (-1: no such key).
    void SetPrefs(bool guidedRunDone, int visit) {
        e.Prefs().SetInt("policy", 1);
        e.Prefs().SetInt("IsTutorialComplited", guidedRunDone ? 1 : 0);
        if (visit < 0)
            e.Prefs().DeleteKey(quadrant::MenuTutorialGuide::kPrefKey);
        else
            e.Prefs().SetInt(quadrant::MenuTutorialGuide::kPrefKey, visit);
    }
    // Loads the menu with `coins` in the record and runs its first frames.
    void OpenMenu(int coins = 111) {
        e.Scenes().LoadNow(0);
        quadrant::DataManager::Instance->GameData().Coin = coins;
        Run(2);
    }

    void Run(int frames = 1, const std::vector<engine::PointerEvent>& pointers = {}) {
        for (int i = 0; i < frames; ++i)
            e.Step(kStep, i == 0 ? pointers : std::vector<engine::PointerEvent>{});
    }
    // A finger on the control, lifted in the same frame, and the frame after.
    bool Press(const std::string& name) {
        const engine::PressPoint p = engine::FindPressPoint(e, name);
        EXPECT_TRUE(p.ok) << name << ": " << p.why;
        if (!p.ok)
            return false;
        Run(1, {{engine::PointerAction::Down, 1, p.point, false},
                {engine::PointerAction::Up, 1, p.point, false}});
        Run();
        return true;
    }
    bool Pressable(const std::string& name) { return engine::FindPressPoint(e, name).ok; }

    engine::Object* Named(const std::string& name) {
        engine::Object* found = nullptr;
        e.ForEachObject([&](engine::Object& o) {
            if (!found && o.Name() == name && !o.IsDestroyRequested())
                found = &o;
        });
        return found;
    }
    bool Shown(const std::string& name) {
        engine::Object* o = Named(name);
        return o && o->ActiveInHierarchy();
    }
    static std::string PanelName(int i) { return "MenuTutorialPanel" + std::to_string(i); }
    // The one panel on screen, -1 for none; two at once is a failure.
    int ShownPanel() {
        int shown = -1;
        for (int i = 0; i < quadrant::TutorialMainMenuController::kPanelCount; ++i) {
            if (!Shown(PanelName(i)))
                continue;
            EXPECT_EQ(shown, -1) << "panels " << shown << " and " << i << " at once";
            shown = i;
        }
        return shown;
    }

    quadrant::MenuTutorialGuide* Guide() { return quadrant::MenuTutorialGuide::Instance.Get(); }
    bool On() { return Guide() && Guide()->IsOn(); }
    Step Current() { return Guide() ? Guide()->CurrentStep() : Step::Start; }
    std::string CurrentName() { return quadrant::TutorialMenuStateName(Current()); }
    quadrant::GameData& Record() { return quadrant::DataManager::Instance->GameData(); }

    engine::Engine e{engine::EngineOptions{.seed = 1, .logToConsole = false, .captureLog = true}};
};

// The visit's steps with their panel and the control that ends each, in order.
struct StepCase {
    Step step;
    int panel;
    const char* control;
};
inline constexpr StepCase kSteps[] = {
    {Step::SelectTalent, 0, "TalentPageToggle"},    {Step::UpgradeDamage, 1, "DamageButton"},
    {Step::Permanent, 2, "PermanentNextButton"},    {Step::SelectSkill, 3, "SkillPageToggle"},
    {Step::SelectCard, 4, "ShockBombCard"},         {Step::SelectInfo, 5, "ShockBombInfoButton"},
    {Step::CardInfo, 6, "CardInfoNextButton"},      {Step::CloseInfo, 7, "SkillInfoCloseButton"},
    {Step::SelectEquip, 8, "ShockBombEquipButton"}, {Step::SelectMain, 9, "MainPageToggle"},
};

}  // namespace menututorialtest
