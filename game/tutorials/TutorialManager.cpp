/*
 * Drives the guided first run as a state machine that repeats the current step each frame until
 * its condition is met. OnUpdate calls RunStep, which sets panels and locks again every time, so
 * those calls must be harmless when repeated. The early steps end inside RunStep on time, a tap or
 * experience. From Offensive to GameSpeed a click handler installed by Connect ends the step
 * through Clicked, and RunStep acts on the new step at its next call. Finish stores the completion
 * and marks the menu guide as due, after which OnUpdate returns early.
 */
#include "game/tutorials/TutorialManager.h"

#include "engine/ui/Window.h"
#include "game/arena/InputSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameSpeedManager.h"
#include "game/core/StaticInstance.h"
#include "game/progression/InGameData.h"
#include "game/tutorials/MenuTutorialGuide.h"

namespace quadrant {
namespace {

// MenuTutorialGuide reads the same key and shows its visit only when the value is 1, so both
// spellings must stay equal.
constexpr const char* kTutorialKey = "IsTutorialComplited";

void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
    if (o && o->ActiveSelf() != shown)
        o->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}

int Exp() {
    return InGameData::Instance ? InGameData::Instance->Exp() : 0;
}

bool TapNow() {
    return InputSystem::Instance && InputSystem::Instance->Tap();
}

// While the tower is lost the speed buttons stay locked, also in the speed step.
bool SpeedLocked() {
    return GameSpeedManager::Instance && GameSpeedManager::Instance->IsLocked();
}

}  // namespace

const char* TutorialStateName(TutorialManager::TutorialState state) {
    using S = TutorialManager::TutorialState;
    switch (state) {
        case S::Starting:
            return "Starting";
        case S::TapToScene:
            return "TapToScene";
        case S::Experience:
            return "Experience";
        case S::WaitForExp:
            return "WaitForExp";
        case S::Offensive:
            return "Offensive";
        case S::Damage:
            return "Damage";
        case S::AttackSpeed:
            return "AttackSpeed";
        case S::Defensive:
            return "Defensive";
        case S::Income:
            return "Income";
        case S::GameSpeed:
            return "GameSpeed";
        case S::Finish:
            return "Finish";
        case S::Empty:
            return "Empty";
    }
    return "";
}

// A tutorial of a scene that is being left counts as none: the next run's takes over.
void TutorialManager::OnCreate() {
    _isDuplicate = !ClaimInstance(Instance, *this, LeavingHolder::GivesWay);
}

void TutorialManager::OnStart() {
    if (_isDuplicate)
        return;
    _tutorialState = IsTutorialComplited() ? TutorialState::Empty : TutorialState::Starting;
}

void TutorialManager::OnUpdate() {
    // Completion is asked for again each frame, so the steps also stop when it is set outside this
    // class.
    if (_isDuplicate || IsTutorialComplited())
        return;
    RunStep();
}

bool TutorialManager::IsTutorialComplited() const {
    // The GameManager's answer comes first; the stored value, 0 when absent, serves only without
    // one.
    if (GameManager::Instance)
        return GameManager::Instance->IsTutorialComplited();
    return GetEngine().Prefs().GetInt(kTutorialKey, 0) == 1;
}

// One frame of the current step; a step that ends moves on, and the next step acts
// from the next frame on.
void TutorialManager::RunStep() {
    using S = TutorialState;
    switch (_tutorialState) {
        case S::Starting:
            Starting();
            if (CountGameTime(kStartingSeconds)) {
                // Hiding must follow Starting(), which shows panel 0 again on every call, this
                // last one included.
                ShowPanel(0, false);
                _tutorialState = S::TapToScene;
            }
            break;
        case S::TapToScene:
            ShowPanel(1, true);
            // At 40 experience the step ends without a tap, so a player who never touches the
            // field is not held here.
            if (TapNow() || Exp() >= kTapStepExp) {
                ShowPanel(1, false);
                _tutorialState = S::Experience;
            }
            break;
        case S::Experience:
            ShowPanel(2, true);
            SetShown(_bg, true);
            SetInteractable(_offensiveButton, false);
            SetInteractable(_defensiveButton, false);
            SetInteractable(_IncomeButton, false);
            if (CountGameTime(kExperienceSeconds)) {
                ShowPanel(2, false);
                SetShown(_bg, false);
                _tutorialState = S::WaitForExp;
            }
            break;
        case S::WaitForExp:
            // 79 experience keeps waiting and 80 moves on; a player already past 80 spends a
            // single frame here.
            if (Exp() >= kUpgradeStepExp)
                _tutorialState = S::Offensive;
            break;
        case S::Offensive:
            ShowPanel(3, true);
            SetInteractable(_offensiveButton, true);
            // Called each frame, but only the first call of the step subscribes.
            Connect(_offensiveButton, &TutorialManager::OffensiveButtonClicked);
            break;
        case S::Damage:
            SetInteractable(_offensiveButton, false);
            SetInteractable(_damageButton, true);
            ShowPanel(4, true);
            Connect(_damageButton, &TutorialManager::DamageButtonClicked);
            break;
        case S::AttackSpeed:
            // DamageButtonClicked does not lock its button, so it is locked here; the handler
            // ignores a click that comes in between, as the step has already changed.
            SetInteractable(_damageButton, false);
            SetInteractable(_attackSpeedButton, true);
            ShowPanel(5, true);
            Connect(_attackSpeedButton, &TutorialManager::AttackSpeedButtonClicked);
            break;
        case S::Defensive:
            SetInteractable(_defensiveButton, true);
            ShowPanel(6, true);
            Connect(_defensiveButton, &TutorialManager::DefensiveButtonClicked);
            break;
        case S::Income:
            ShowPanel(7, true);
            SetInteractable(_defensiveButton, false);
            SetInteractable(_IncomeButton, true);
            Connect(_IncomeButton, &TutorialManager::IncomeButtonClicked);
            break;
        case S::GameSpeed:
            SetShown(_gameSpeedObject, true);
            ShowPanel(8, true);
            SetInteractable(_IncomeButton, false);
            // Evaluated each frame, so the button opens on its own once the speed lock ends.
            SetInteractable(_SpeedIncreaseButton, !SpeedLocked());
            Connect(_SpeedIncreaseButton, &TutorialManager::SpeedIncreaseClicked);
            break;
        case S::Finish:
            // Runs from the update rather than inside the last button's click, where the
            // subscription would be removed during its own call.
            Disconnect();
            TutorialFinished();
            break;
        case S::Empty:
            break;
    }
}

// The welcome: repeated every frame of its step, so nothing unlocks a button early.
void TutorialManager::Starting() {
    ShowPanel(0, true);
    SetShown(_gameSpeedObject, false);
    SetShown(_pauseButonObject, false);
    for (const auto& button : _allButton)
        SetInteractable(button, false);
}

// Both timed steps share _timer, so it must be back at 0 before the next one starts. With frames
// of 0.5 seconds and a limit of 2 the sums are 0.5, 1.0, 1.5 and 2.0, and the fourth call returns
// true; time beyond the limit is dropped.
bool TutorialManager::CountGameTime(float seconds) {
    _timer += GetEngine().GetTime().DeltaTime();
    if (_timer < seconds)
        return false;
    _timer = 0.0f;
    return true;
}

void TutorialManager::Connect(const engine::Ref<engine::Button>& button, Handler handler) {
    // The button is compared as well as the handler; an unchanged pair returns here, which keeps
    // the subscription single and the shake from restarting every frame.
    if (_connectedHandler == handler && _connectedButton == button)
        return;
    Disconnect();
    if (!button)
        return;
    _connectedButton = button;
    _connectedHandler = handler;
    _connection = button->OnClick.Subscribe(*this, [this, handler] { (this->*handler)(); });
    button->Shake();
}

// Can be called with nothing connected. Clearing the button and the handler also makes the next
// Connect subscribe afresh.
void TutorialManager::Disconnect() {
    if (_connectedButton && _connection)
        _connectedButton->OnClick.Unsubscribe(_connection);
    _connection = {};
    _connectedButton.Reset();
    _connectedHandler = nullptr;
}

// For Damage the first click hides panel 4 and sets AttackSpeed; a second one finds AttackSpeed
// instead of Damage and returns false, so no step is jumped.
bool TutorialManager::Clicked(TutorialState step, int panel, TutorialState next) {
    if (_tutorialState != step)
        return false;
    ShowPanel(panel, false);
    _tutorialState = next;
    return true;
}

void TutorialManager::OffensiveButtonClicked() {
    if (Clicked(TutorialState::Offensive, 3, TutorialState::Damage))
        SetInteractable(_offensiveButton, false);
}

void TutorialManager::DamageButtonClicked() {
    Clicked(TutorialState::Damage, 4, TutorialState::AttackSpeed);
}

void TutorialManager::AttackSpeedButtonClicked() {
    // Locked here because the Defensive step does not lock this button.
    if (Clicked(TutorialState::AttackSpeed, 5, TutorialState::Defensive))
        SetInteractable(_attackSpeedButton, false);
}

void TutorialManager::DefensiveButtonClicked() {
    Clicked(TutorialState::Defensive, 6, TutorialState::Income);
}

void TutorialManager::IncomeButtonClicked() {
    Clicked(TutorialState::Income, 7, TutorialState::GameSpeed);
}

void TutorialManager::SpeedIncreaseClicked() {
    // Opens the offensive page button directly, without relying on its being in _allButton.
    if (Clicked(TutorialState::GameSpeed, 8, TutorialState::Finish))
        SetInteractable(_offensiveButton, true);
}

void TutorialManager::TutorialFinished() {
    // A call from outside can come in the middle of a step, with a handler still connected.
    Disconnect();
    if (GameManager::Instance)
        GameManager::Instance->SetIsTutorialComplited(true);
    else
        GetEngine().Prefs().SetInt(kTutorialKey, 1);
    // The next visit of the main menu shows its guide.
    MenuTutorialGuide::MarkDue(GetEngine().Prefs());
    for (const auto& button : _allButton)
        SetInteractable(button, true);
    // Nothing of the guide stays on screen, also when a control ends it early.
    for (int i = 0; i < kPanelCount; ++i)
        ShowPanel(i, false);
    SetShown(_bg, false);
    _tutorialState = TutorialState::Empty;
}

// Must name the same buttons that RunStep passes to Connect, step for step.
engine::Button* TutorialManager::StepButton() const {
    switch (_tutorialState) {
        case TutorialState::Offensive:
            return _offensiveButton.Get();
        case TutorialState::Damage:
            return _damageButton.Get();
        case TutorialState::AttackSpeed:
            return _attackSpeedButton.Get();
        case TutorialState::Defensive:
            return _defensiveButton.Get();
        case TutorialState::Income:
            return _IncomeButton.Get();
        case TutorialState::GameSpeed:
            return _SpeedIncreaseButton.Get();
        default:
            return nullptr;
    }
}

// A panel with a window pops open as the other panels of the game do.
void TutorialManager::ShowPanel(int index, bool shown) {
    if (index < 0 || index >= kPanelCount)
        return;
    const engine::Ref<engine::Object>& panel = _tutorialPanelArray[static_cast<std::size_t>(index)];
    // Without this test a window would be opened again on every frame of its step.
    if (!panel || panel->ActiveSelf() == shown)
        return;
    auto* window = panel->GetComponent<engine::Window>();
    if (shown && window)
        window->Open();
    else
        panel->SetActive(shown);
}

}  // namespace quadrant
