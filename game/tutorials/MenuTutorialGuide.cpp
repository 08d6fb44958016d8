#include "game/tutorials/MenuTutorialGuide.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/Window.h"
#include "game/core/StaticInstance.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillHandler.h"
#include "game/skills/SkillInfoUI.h"

namespace quadrant {
namespace {

constexpr const char* kTutorialKey = "IsTutorialComplited";

using Step = MenuTutorialGuide::Step;

SkillHandler* FirstCard() {
    const SkillEquipController* skills = SkillEquipController::Instance.Get();
    if (!skills || skills->SkillList().empty())
        return nullptr;
    return skills->SkillList().front().Get();
}

// Whether the step waits for card views that the skill page has yet to make.
bool CardsToCome(Step step) {
    if (step != Step::SelectCard && step != Step::SelectInfo && step != Step::SelectEquip)
        return false;
    const SkillEquipController* skills = SkillEquipController::Instance.Get();
    return skills && skills->SkillList().empty() && !skills->_allSkillSO.empty();
}

// The panel a step shows: its value minus one; none for the steps around the visit.
int PanelOf(Step step) {
    const int value = static_cast<int>(step);
    return step >= Step::SelectTalent && step <= Step::SelectMain ? value - 1 : -1;
}

}  // namespace

void MenuTutorialGuide::MarkDue(engine::Preferences& prefs) {
    if (!prefs.HasKey(kPrefKey))
        prefs.SetInt(kPrefKey, 0);
}

bool MenuTutorialGuide::IsDue(const engine::Preferences& prefs) {
    return prefs.GetInt(kTutorialKey, 0) == 1 && prefs.HasKey(kPrefKey) &&
           prefs.GetInt(kPrefKey, 1) == 0;
}

void MenuTutorialGuide::OnCreate() {
    _isDuplicate = !ClaimInstance(Instance, *this, LeavingHolder::GivesWay);
}

void MenuTutorialGuide::OnDestroy() {
    Disconnect();
    if (Instance.Get() == this)
        Instance.Reset();
}

void MenuTutorialGuide::OnStart() {
    if (_isDuplicate || !_controller || !IsDue(GetEngine().Prefs()))
        return;
    _on = true;
    _controller->Started();
    _controller->ChangeTutorialState(Step::SelectTalent);
}

Step MenuTutorialGuide::CurrentStep() const {
    return IsOn() ? _controller->State() : Step::Start;
}

engine::Selectable* MenuTutorialGuide::StepControl() const {
    if (!IsOn())
        return nullptr;
    const TutorialMainMenuController& c = *_controller;
    const SkillHandler* card = FirstCard();
    switch (c.State()) {
        case Step::SelectTalent:
            return c._talentButton.Get();
        case Step::UpgradeDamage:
            return c._damageButton.Get();
        case Step::Permanent:
            return _permanentNextButton.Get();
        case Step::SelectSkill:
            return c._skillButton.Get();
        case Step::SelectCard:
            return card ? card->_cardButton.Get() : nullptr;
        case Step::SelectInfo:
            return card ? card->GetInfoButton() : nullptr;
        case Step::CardInfo:
            return _cardInfoNextButton.Get();
        case Step::CloseInfo: {
            const SkillInfoUI* popup = card ? card->GetSkillInfoUI() : nullptr;
            return popup ? popup->GetCloseButton.Get() : nullptr;
        }
        case Step::SelectEquip:
            return card ? card->GetEquipButton() : nullptr;
        case Step::SelectMain:
            return c._mainButton.Get();
        default:
            return nullptr;
    }
}

// After every other update of the frame: the menu's screen unlocks the upgrades the
// coins cover each frame, and the guide narrows that to the step's control again
// before the next taps are routed.
void MenuTutorialGuide::OnLateUpdate() {
    if (!_on)
        return;
    if (!_controller) {
        _on = false;
        Disconnect();
        return;
    }
    if (_controller->State() == Step::UpgradeDamage)
        OfferDamage();
    const Step step = _controller->State();
    if (step == Step::Complited || step == Step::Finish) {
        Finish();
        return;
    }
    engine::Selectable* control = StepControl();
    if (!control) {
        // The card views appear once the skill page first starts; a piece that can
        // never come (no card in the collection, a popup that did not open, a control
        // the scene lacks) passes the step over.
        if (!CardsToCome(step))
            RunHandler(step);
        return;
    }
    ShowPanel(PanelOf(step));
    KeepLocks(control);
    Connect(control, step);
}

// The first damage level is what the visit buys. A level bought on an earlier,
// unfinished visit is not asked for again; coins short of the price are given.
void MenuTutorialGuide::OfferDamage() {
    DataManager* data = DataManager::Instance.Get();
    if (!data)
        return;
    GameData& record = data->GameData();
    if (record.DamageLevel > 0) {
        ShowPanel(-1);
        _controller->ChangeTutorialState(Step::Permanent);
        return;
    }
    const int price = data->GetLevelUpRequiredAmount(record.DamageLevel);
    if (record.Coin < price)
        record.Coin = price;
}

void MenuTutorialGuide::RunHandler(Step step) {
    TutorialMainMenuController& c = *_controller;
    switch (step) {
        case Step::SelectTalent:
            c.TalentButtonSelected();
            break;
        case Step::UpgradeDamage:
            c.DamageButtonSelected();
            break;
        case Step::Permanent:
            ShowPanel(-1);
            c.ChangeTutorialState(Step::SelectSkill);
            break;
        case Step::SelectSkill:
            c.SkillPanelSelected();
            break;
        case Step::SelectCard:
            c.SelectSkillCard();
            break;
        case Step::SelectInfo:
            c.SelectSkillInfo();
            break;
        case Step::CardInfo:
            ShowPanel(-1);
            c.ChangeTutorialState(Step::CloseInfo);
            break;
        case Step::CloseInfo:
            c.CloseSkillInfo();
            break;
        case Step::SelectEquip:
            c.SelectSkillEquip();
            break;
        case Step::SelectMain:
            c.SelectMainButton();
            break;
        default:
            c.ChangeTutorialState(Step::Complited);
            break;
    }
}

// The step's handler listens to its control for as long as the step is current, after
// the control's own action (the purchase, the page change, the popup), and only while
// that step is the current one: a control used out of its turn leaves the visit alone.
void MenuTutorialGuide::Connect(engine::Selectable* control, Step step) {
    if (_connected.Get() == control && _connectedStep == step)
        return;
    Disconnect();
    _connected = engine::Ref<engine::Selectable>(control);
    _connectedStep = step;
    const auto handler = [this, step] {
        if (_controller && _on && _controller->State() == step)
            RunHandler(step);
    };
    if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) {
        _connection = toggle->OnOn.Subscribe(*this, handler);
        _connectionIsToggle = true;
    } else if (auto* button = dynamic_cast<engine::Button*>(control)) {
        _connection = button->OnClick.Subscribe(*this, handler);
        _connectionIsToggle = false;
        button->Shake();
    }
}

void MenuTutorialGuide::Disconnect() {
    if (_connected && _connection) {
        if (_connectionIsToggle) {
            if (auto* toggle = dynamic_cast<engine::Toggle*>(_connected.Get()))
                toggle->OnOn.Unsubscribe(_connection);
        } else if (auto* button = dynamic_cast<engine::Button*>(_connected.Get())) {
            button->OnClick.Unsubscribe(_connection);
        }
    }
    _connection = {};
    _connected.Reset();
    _connectedStep = Step::Start;
}

// Every control the visit holds, locked but the one its step waits for.
void MenuTutorialGuide::KeepLocks(const engine::Selectable* open) {
    const auto set = [open](engine::Selectable* control) {
        if (control)
            control->SetInteractable(control == open);
    };
    for (const auto& control : _controller->_allButtons)
        set(control.Get());
    if (const SkillEquipController* skills = SkillEquipController::Instance.Get()) {
        for (const auto& view : skills->SkillList()) {
            if (!view)
                continue;
            set(view->_cardButton.Get());
            set(view->GetInfoButton());
            set(view->GetEquipButton());
            if (const SkillInfoUI* popup = view->GetSkillInfoUI())
                set(popup->GetCloseButton.Get());
        }
        if (const EmptySkillSlotUI* add = skills->GetSlotAddedUI())
            set(add->_addSlotButton.Get());
    }
    set(_permanentNextButton.Get());
    set(_cardInfoNextButton.Get());
}

// Shows panel `index` (none for -1) and hides the others; a panel pops open.
void MenuTutorialGuide::ShowPanel(int index) {
    if (!_controller)
        return;
    for (int i = 0; i < TutorialMainMenuController::kPanelCount; ++i) {
        const engine::Ref<engine::Object>& panel =
            _controller->_tutorialPanelArray[static_cast<std::size_t>(i)];
        if (!panel || panel->ActiveSelf() == (i == index))
            continue;
        auto* window = panel->GetComponent<engine::Window>();
        if (i == index && window)
            window->Open();
        else
            panel->SetActive(i == index);
    }
}

void MenuTutorialGuide::Finish() {
    Disconnect();
    ShowPanel(-1);
    GetEngine().Prefs().SetInt(kPrefKey, 1);
    _on = false;
    _controller->Finished();
}

}  // namespace quadrant
