#pragma once
// The steps and the step handlers of the guided first visit of the main menu: open the
// talent page, buy a damage level, open the skill collection, select a card, open and
// close its information popup, equip it and return to the main page.
//
// Each handler hides the instruction panel of its step, locks the control just used
// and records the next step; Started() and Finished() lock and unlock the menu's
// controls in bulk. The controller itself has no start-up or per-frame action: the
// menu's guide (MenuTutorialGuide) shows the panels, calls the handlers from the
// controls and calls Finished() at the end.
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace quadrant {

class TutorialMainMenuController : public engine::Component {
public:
    // The steps in order; the panel of a step is its value minus one.
    enum class TutorialMenuState {
        Start = 0,
        SelectTalent = 1,
        UpgradeDamage = 2,
        Permanent = 3,
        SelectSkill = 4,
        SelectCard = 5,
        SelectInfo = 6,
        CardInfo = 7,
        CloseInfo = 8,
        SelectEquip = 9,
        SelectMain = 10,
        Complited = 11,
        Finish = 12,
    };
    static constexpr int kPanelCount = 10;

    inline static engine::Ref<TutorialMainMenuController> Instance;

    // Set in the scene.
    std::array<engine::Ref<engine::Object>, kPanelCount> _tutorialPanelArray;
    engine::Ref<engine::Toggle> _talentButton;
    engine::Ref<engine::Toggle> _skillButton;
    engine::Ref<engine::Toggle> _mainButton;
    engine::Ref<engine::Button> _damageButton;
    engine::Ref<engine::Object> _startButton;
    // The menu controls the visit locks at its start and unlocks at its end.
    std::vector<engine::Ref<engine::Selectable>> _allButtons;
    float _timer = 0.0f;  // read by no operation

    // Hides the start button and locks every control of _allButtons.
    void Started();
    // Shows the start button, unlocks the add-slot control, every card view's buttons
    // and _allButtons, and destroys the controller's object.
    void Finished();

    void TalentButtonSelected();
    void DamageButtonSelected();
    void SkillPanelSelected();
    void SelectSkillCard();
    void SelectSkillInfo();
    void CloseSkillInfo();
    void SelectSkillEquip();
    void SelectMainButton();

    void ChangeTutorialState(TutorialMenuState state);
    TutorialMenuState State() const { return _state; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HidePanel(int index);

    TutorialMenuState _state = TutorialMenuState::Start;
};

// "Start" ... "Finish".
const char* TutorialMenuStateName(TutorialMainMenuController::TutorialMenuState state);

}  // namespace quadrant
