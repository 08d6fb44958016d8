#pragma once
// A run in the real game scene with its screen, headless, driven through the screen's
// controls by name: presses go through the same pointer routing a finger uses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GameSpeedManager.h"
#include "game/screens/UIController.h"
#include "tests/game/arena/ArenaTestSupport.h"

namespace runscreentest {

class RunScreenTest : public arenatest::ArenaRun {
protected:
    // Whether the guided first run is finished (the stored preference).
    bool tutorialDone = true;
    // Changes to the permanent record before the run starts.
    std::function<void(quadrant::GameData&)> record;

    engine::Engine& StartRun() {
        permanent = [this](quadrant::GameData& d) {
            E().Prefs().SetInt("IsTutorialComplited", tutorialDone ? 1 : 0);
            if (record)
                record(d);
        };
        return Start();
    }

    quadrant::UIController& Screen() { return *quadrant::UIController::Instance; }
    quadrant::GameSpeedManager& Speed() { return *quadrant::GameSpeedManager::Instance; }

    engine::Object* Named(const std::string& name) {
        engine::Object* found = nullptr;
        E().ForEachObject([&](engine::Object& o) {
            if (!found && o.Name() == name)
                found = &o;
        });
        return found;
    }
    // Whether the object is active in the scene (its panel open, its look shown).
    bool Shown(const std::string& name) {
        engine::Object* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        engine::Object* o = Named(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << name;
        return text ? text->GetText() : std::string("<none>");
    }
    bool Interactable(const std::string& name) {
        engine::Object* o = Named(name);
        auto* control = o ? o->GetComponent<engine::Selectable>() : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control && control->IsInteractable();
    }
    // A finger on the control's centre, lifted: the click lands in the next frame.
    // Then a panel that the click opened has the frames of its pop (0.2 s on the
    // real clock) before anything on it is pressed, as it has for a finger.
    void Press(const std::string& name) {
        Tap(CentreOf(name.c_str()));
        Step(kPopFrames);
    }
    static constexpr int kPopFrames = 14;
    void GiveExp(int amount) {
        for (int i = 0; i < amount; ++i)
            Data().AddExpPerEnemy();  // 1 each with the construction values
    }
    void GiveCoins(int amount) {
        for (int i = 0; i < amount; ++i)
            Data().AddCoinPerEnemy();
    }
    // A hit far beyond any health.
    void Lose() { Data().DamageTower(1.0e6f); }
    bool TowerStands() {
        return quadrant::Tower::Instance &&
               !quadrant::Tower::Instance->GetObject().IsDestroyRequested();
    }
    float TimeScale() { return E().GetTime().TimeScale(); }
};

}  // namespace runscreentest
