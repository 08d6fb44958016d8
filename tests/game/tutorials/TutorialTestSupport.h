#pragma once
// The guided first run in the real game scene, headless: a run whose stored
// preferences say the tutorial is not done, driven step by step the way a player goes
// through it (waiting, tapping the field, earning experience, pressing the buttons the
// panels point at).
#include <gtest/gtest.h>

#include <string>

#include "game/tutorials/TutorialManager.h"
#include "tests/game/screens/RunScreenTestSupport.h"

namespace tutorialtest {

using State = quadrant::TutorialManager::TutorialState;

class TutorialTest : public runscreentest::RunScreenTest {
protected:
    TutorialTest() { tutorialDone = false; }

    quadrant::TutorialManager& Tutorial() { return *quadrant::TutorialManager::Instance; }
    State Current() { return Tutorial().State(); }
    std::string CurrentName() { return quadrant::TutorialStateName(Current()); }

    static std::string PanelName(int i) { return "TutorialPanel" + std::to_string(i); }
    // The one panel on screen, -1 for none; more than one at a time is a failure.
    int ShownPanel() {
        int shown = -1;
        for (int i = 0; i < quadrant::TutorialManager::kPanelCount; ++i) {
            if (!Shown(PanelName(i)))
                continue;
            EXPECT_EQ(shown, -1) << "panels " << shown << " and " << i << " at once";
            shown = i;
        }
        return shown;
    }

    // Runs frames until the step changes, for at most `seconds` of game time.
    void StepWhileIn(State step, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && Current() == step; ++frame)
            Step();
    }

    // Does what the current step asks for, as a player would, until the next step.
    void Advance() {
        const State step = Current();
        switch (step) {
            case State::Starting:
                StepWhileIn(step, 3.0f);
                break;
            case State::TapToScene:
                Tap();
                break;
            case State::Experience:
                StepWhileIn(step, 6.0f);
                break;
            case State::WaitForExp:
                GiveExp(quadrant::TutorialManager::kUpgradeStepExp - Data().Exp());
                Step();
                break;
            case State::Finish:
                Step();
                break;
            default:
                ASSERT_NE(Tutorial().StepButton(), nullptr) << CurrentName();
                Step();  // the step unlocks its button in its first frame
                Press(Tutorial().StepButton()->GetObject().Name());
                break;
        }
        ASSERT_NE(Current(), step) << "the step did not end";
    }
    void AdvanceTo(State target) {
        for (int i = 0; i < 12 && Current() != target && Current() != State::Empty; ++i) {
            Advance();
            if (HasFatalFailure())
                return;
        }
        ASSERT_EQ(Current(), target) << "reached " << CurrentName();
    }
};

}  // namespace tutorialtest
