/*
 * Keeps the current step of the main menu's guided visit and moves it on when a handler is called.
 * No handler checks the step it is called in, so the caller must pick the one that matches
 * State(). Permanent and CardInfo have no handler here; their caller moves past them through
 * ChangeTutorialState, which is why the panel numbers in the handlers skip 2 and 6. Empty control
 * references are passed over while the step still advances. Started comes first and Finished last,
 * since Finished destroys the object.
 */
#include "game/tutorials/TutorialMainMenuController.h"

#include "game/core/StaticInstance.h"
#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillHandler.h"
#include "game/skills/SkillInfoUI.h"

namespace quadrant {
namespace {

using State = TutorialMainMenuController::TutorialMenuState;

void SetInteractable(engine::Selectable* control, bool interactable) {
    if (control)
        control->SetInteractable(interactable);
}

// Card view `index` of the skill collection; none when the collection is shorter.
SkillHandler* CardView(std::size_t index) {
    const SkillEquipController* skills = SkillEquipController::Instance.Get();
    // The index must lie below the size: with one card, index 0 gives its view and index 1 gives
    // null.
    if (!skills || skills->SkillList().size() <= index)
        return nullptr;
    return skills->SkillList()[index].Get();
}

engine::Button* CardButton(std::size_t index) {
    const SkillHandler* view = CardView(index);
    return view ? view->_cardButton.Get() : nullptr;
}

engine::Button* AddSlotButton() {
    const SkillEquipController* skills = SkillEquipController::Instance.Get();
    const EmptySkillSlotUI* add = skills ? skills->GetSlotAddedUI() : nullptr;
    return add ? add->_addSlotButton.Get() : nullptr;
}

}  // namespace

const char* TutorialMenuStateName(State state) {
    switch (state) {
        case State::Start:
            return "Start";
        case State::SelectTalent:
            return "SelectTalent";
        case State::UpgradeDamage:
            return "UpgradeDamage";
        case State::Permanent:
            return "Permanent";
        case State::SelectSkill:
            return "SelectSkill";
        case State::SelectCard:
            return "SelectCard";
        case State::SelectInfo:
            return "SelectInfo";
        case State::CardInfo:
            return "CardInfo";
        case State::CloseInfo:
            return "CloseInfo";
        case State::SelectEquip:
            return "SelectEquip";
        case State::SelectMain:
            return "SelectMain";
        case State::Complited:
            return "Complited";
        case State::Finish:
            return "Finish";
    }
    // Reached only by a value outside the enumerators; with no default above, a compiler can warn
    // when a new step lacks a name.
    return "";
}

// A controller of a menu scene that is being left gives way to the next menu's.
void TutorialMainMenuController::OnCreate() {
    ClaimInstance(Instance, *this, LeavingHolder::GivesWay);
}

void TutorialMainMenuController::OnDestroy() {
    // Once the next menu's controller has claimed Instance, the old one must not clear it.
    if (Instance.Get() == this)
        Instance.Reset();
}

void TutorialMainMenuController::ChangeTutorialState(TutorialMenuState state) {
    _state = state;
}

void TutorialMainMenuController::HidePanel(int index) {
    if (index < 0 || index >= kPanelCount)
        return;
    const engine::Ref<engine::Object>& panel = _tutorialPanelArray[static_cast<std::size_t>(index)];
    if (panel && panel->ActiveSelf())
        panel->SetActive(false);
}

// The step is left as it was: the guide sets SelectTalent after this call.
void TutorialMainMenuController::Started() {
    if (_startButton && _startButton->ActiveSelf())
        _startButton->SetActive(false);
    for (auto it = _allButtons.rbegin(); it != _allButtons.rend(); ++it)
        SetInteractable(it->Get(), false);
}

void TutorialMainMenuController::TalentButtonSelected() {
    // SelectTalent has the value 1, so its panel is number 0.
    HidePanel(0);
    ChangeTutorialState(State::UpgradeDamage);
}

void TutorialMainMenuController::DamageButtonSelected() {
    HidePanel(1);
    SetInteractable(_damageButton.Get(), false);
    ChangeTutorialState(State::Permanent);
}

// Locks the second card and the add-slot control ahead of the card step, whose target is the first
// card.
void TutorialMainMenuController::SkillPanelSelected() {
    HidePanel(3);
    SetInteractable(CardButton(1), false);
    SetInteractable(AddSlotButton(), false);
    ChangeTutorialState(State::SelectCard);
}

void TutorialMainMenuController::SelectSkillCard() {
    HidePanel(4);
    SetInteractable(CardButton(0), false);
    ChangeTutorialState(State::SelectInfo);
}

// Without a popup of the first card view only its info button is locked.
void TutorialMainMenuController::SelectSkillInfo() {
    HidePanel(5);
    const SkillHandler* view = CardView(0);
    if (view)
        SetInteractable(view->GetInfoButton(), false);
    const SkillInfoUI* popup = view ? view->GetSkillInfoUI() : nullptr;
    // The close button is locked through CardInfo so that the popup stays open while its panel is
    // read; the guide unlocks it for CloseInfo.
    if (popup)
        SetInteractable(popup->GetCloseButton.Get(), false);
    ChangeTutorialState(State::CardInfo);
}

void TutorialMainMenuController::CloseSkillInfo() {
    HidePanel(7);
    ChangeTutorialState(State::SelectEquip);
}

void TutorialMainMenuController::SelectSkillEquip() {
    HidePanel(8);
    if (const SkillHandler* view = CardView(0))
        SetInteractable(view->GetEquipButton(), false);
    ChangeTutorialState(State::SelectMain);
}

// Complited does not end the visit by itself: the guide sees it in its OnLateUpdate and then calls
// Finished.
void TutorialMainMenuController::SelectMainButton() {
    HidePanel(9);
    ChangeTutorialState(State::Complited);
}

void TutorialMainMenuController::Finished() {
    if (_startButton && !_startButton->ActiveSelf())
        _startButton->SetActive(true);
    SetInteractable(AddSlotButton(), true);
    if (const SkillEquipController* skills = SkillEquipController::Instance.Get()) {
        const auto& views = skills->SkillList();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            // An entry of the list can be empty, so each view is tested before its buttons are
            // read.
            if (SkillHandler* view = it->Get()) {
                SetInteractable(view->_cardButton.Get(), true);
                SetInteractable(view->GetEquipButton(), true);
                SetInteractable(view->GetInfoButton(), true);
            }
        }
    }
    for (auto it = _allButtons.rbegin(); it != _allButtons.rend(); ++it)
        SetInteractable(it->Get(), true);
    // Comes last because it takes the whole object, this component included.
    GetEngine().Destroy(GetObject());
}

}  // namespace quadrant
