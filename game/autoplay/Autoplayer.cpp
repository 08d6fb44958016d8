#include "game/autoplay/Autoplayer.h"

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Window.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/Player.h"
#include "game/arena/TowerController.h"
#include "game/arena/TowerSpawner.h"
#include "game/autoplay/MenuPlanner.h"
#include "game/progression/InGameData.h"
#include "game/progression/UpgradeFamily.h"
#include "game/screens/UIController.h"
#include "game/services/HouseAds.h"
#include "game/skills/InGameSkillUI.h"
#include "game/skills/SkillManager.h"
#include "game/tutorials/MenuTutorialGuide.h"
#include "game/tutorials/TutorialManager.h"

namespace quadrant {

// These labels fill the strategy column of the simulation table, which is 18 characters wide; the
// longest one here has 16.
const char* BotStrategyName(BotStrategy s) {
    switch (s) {
        case BotStrategy::NeverTap:
            return "never tap";
        case BotStrategy::MatchColours:
            return "match colours";
        case BotStrategy::MatchAndUpgrade:
            return "match + upgrades";
    }
    return "";
}

namespace {

// Counts the turrets whose side, after `extraTurns` steps of NextDirection, carries their own
// colour in the spawner's map. The turn is worked out on a local copy of the direction, so no
// turret moves. A side missing from the map is no match.
int Matches(int extraTurns) {
    if (!TowerSpawner::Instance || !EnemySpawner::Instance)
        return 0;
    const auto& sides = EnemySpawner::Instance->EnemyColorDirection();
    int n = 0;
    for (const auto& p : TowerSpawner::Instance->GetPlayers()) {
        if (!p)
            continue;
        Direction d = p->GetDirection();
        for (int i = 0; i < extraTurns; ++i)
            d = NextDirection(d);
        const auto it = sides.find(d);
        n += (it != sides.end() && it->second == p->GetColorType()) ? 1 : 0;
    }
    return n;
}

struct Upgrade {
    float value;  // how much the bot wants a level of this family
    UpgradeFamily family;
};

// Damage and rate of fire win fights; health and its regeneration keep the tower up;
// the colour bonus pays because the bot matches colours. Coins do not help a run.
const Upgrade kUpgrades[] = {
    {1.00f, UpgradeFamily::Damage},
    {0.95f, UpgradeFamily::AttackSpeed},
    {0.70f, UpgradeFamily::Health},
    {0.65f, UpgradeFamily::HealthRegeneration},
    {0.60f, UpgradeFamily::HerkulMultiplier},
    {0.40f, UpgradeFamily::AttackDistance},
    {0.35f, UpgradeFamily::CriticalChance},
    {0.30f, UpgradeFamily::CriticalMultiplier},
    {0.30f, UpgradeFamily::ExperiencePerEnemy},
};

// Whether the guided first run is on: its steps, not the bot's own wishes, say what to
// press.
bool GuideOn() {
    return TutorialManager::Instance &&
           TutorialManager::Instance->State() != TutorialManager::TutorialState::Empty;
}

bool Open(const engine::Ref<engine::Window>& window) {
    return window && window->IsOpen();
}

}  // namespace

int Autoplayer::MatchesNow() {
    return Matches(0);
}

int Autoplayer::MatchesAfterTurn() {
    return Matches(1);
}

bool Autoplayer::BuyBestUpgrade() {
    if (!InGameData::Instance)
        return false;
    InGameData& data = *InGameData::Instance;
    if (data.GetHealth() <= 0.0f)
        return false;
    const Upgrade* best = nullptr;
    float bestScore = 0.0f;
    int bestPrice = 0;
    for (const Upgrade& u : kUpgrades) {
        // A family at its top level cannot be bought: saving up for it would stall.
        if (data.LevelOf(u.family) >= kMaxUpgradeLevel)
            continue;
        const int price = data.GetLevelUpRequiredAmount(data.IncreaseLevelOf(u.family));
        const float score = u.value / static_cast<float>(price > 0 ? price : 1);
        if (!best || score > bestScore) {
            best = &u;
            bestScore = score;
            bestPrice = price;
        }
    }
    // Saves up for the best-valued family rather than spending on a cheaper one.
    if (!best || data.Exp() < bestPrice)
        return false;
    data.BuyLevel(best->family);
    return true;
}

// Press and release share one id so that they form a single pointer, and each tap takes a new id.
// Holding the release back until the next Play call gives the engine a step with the pointer down.
void Autoplayer::Tap(glm::vec2 at, std::vector<engine::PointerEvent>& pointers) {
    const std::int64_t id = nextId_++;
    pointers.push_back(engine::PointerEvent{engine::PointerAction::Down, id, at, false});
    pendingUps_.push_back(engine::PointerEvent{engine::PointerAction::Up, id, at, false});
}

bool Autoplayer::Press(engine::Engine& e, const std::string& name,
                       std::vector<engine::PointerEvent>& pointers) {
    const engine::PressPoint press = engine::FindPressPoint(e, name);
    if (!press.ok)
        return false;
    Tap(press.point, pointers);
    return true;
}

bool Autoplayer::TapField(engine::Engine& e, std::vector<engine::PointerEvent>& pointers) {
    // A point of the field that no control covers.
    auto* ui = e.GetService<engine::UiSystem>();
    const glm::vec2 screen = ui ? ui->ScreenSize() : glm::vec2(720, 1280);
    for (const glm::vec2 f :
         {glm::vec2(0.5f, 0.62f), glm::vec2(0.5f, 0.45f), glm::vec2(0.3f, 0.7f)}) {
        const glm::vec2 at = screen * f;
        if (ui && ui->IsOverUi(at))
            continue;
        Tap(at, pointers);
        return true;
    }
    return false;
}

bool Autoplayer::TapReadySkill(std::vector<engine::PointerEvent>& pointers) {
    // Only while enemies are out: a skill fired at an empty field is wasted.
    if (!SkillManager::Instance || SkillManager::Instance->SkillButtons().empty() ||
        !EnemySpawner::Instance || EnemySpawner::Instance->ActiveEnemies().empty())
        return false;
    for (const auto& skill : SkillManager::Instance->SkillButtons()) {
        engine::Button* button = skill ? skill->GetButton() : nullptr;
        if (!button || !skill->CanUse() || !button->IsInteractable() || !button->IsShown())
            continue;
        Tap(button->ScreenRect().Center(), pointers);
        return true;
    }
    return false;
}

bool Autoplayer::FollowPanels(engine::Engine& e, std::vector<engine::PointerEvent>& pointers) {
    // A house ad covers everything: nothing else until its close control comes and is
    // pressed.
    if (e.Find(HouseAds::kCanvasName)) {
        Press(e, HouseAds::kCloseButtonName, pointers);
        return true;
    }
    if (const UIController* screen = UIController::Instance.Get()) {
        if (Open(screen->EndPanelWindow))
            return Press(e, "EndPanelContinueButton", pointers);
        if (Open(screen->GameOverPanelWindow))
            return Press(e, "GiveUpButton", pointers);
    }
    if (!GuideOn())
        return false;
    const TutorialManager& guide = *TutorialManager::Instance;
    if (guide.State() == TutorialManager::TutorialState::TapToScene)
        return strategy_ != BotStrategy::NeverTap && TapField(e, pointers);
    // A step's button takes the press once the step has unlocked it.
    const engine::Button* button = guide.StepButton();
    return button && button->IsInteractable() && Press(e, button->GetObject().Name(), pointers);
}

void Autoplayer::Play(engine::Engine& e, std::vector<engine::PointerEvent>& pointers) {
    pointers.insert(pointers.end(), pendingUps_.begin(), pendingUps_.end());
    pendingUps_.clear();
    const std::int64_t frame = e.GetTime().FrameCount();
    if (frame - lastTapFrame_ < 6)
        return;  // a finger needs a moment between taps

    if (e.Scenes().ActiveScene().name == "MainMenu") {
        // The menu's guided visit: the control its step points at, once it is unlocked.
        if (const MenuTutorialGuide* guide = MenuTutorialGuide::Instance.Get();
            guide && guide->IsOn()) {
            const engine::Selectable* control = guide->StepControl();
            if (control && control->IsInteractable() && frame > 30 &&
                Press(e, control->GetObject().Name(), pointers))
                lastTapFrame_ = frame;
            return;
        }
        // On the first launch the terms dialog covers the menu: close it, as a player
        // would; that starts the first run.
        engine::Object* play = e.Find("PolicyCloseButton");
        if (!play && frame > 30) {
            // The upgrading bot shops first, for a bounded number of presses: a press
            // the menu does not take must not keep it from playing.
            const bool shop =
                strategy_ == BotStrategy::MatchAndUpgrade && menuPresses_ < kMenuPressLimit;
            const std::string control = NextMenuPress(e, shop);
            if (!control.empty() && Press(e, control, pointers)) {
                ++menuPresses_;
                lastTapFrame_ = frame;
                return;
            }
            play = e.Find("PlayButton");
        }
        engine::Widget* w = play ? play->GetComponent<engine::Widget>() : nullptr;
        if (w && frame > 30) {
            Tap(w->ScreenRect().Center(), pointers);
            lastTapFrame_ = frame;
        }
        return;
    }
    menuPresses_ = 0;
    if (FollowPanels(e, pointers)) {
        lastTapFrame_ = frame;
        return;
    }
    if (strategy_ == BotStrategy::MatchAndUpgrade && !GuideOn())
        BuyBestUpgrade();
    if (strategy_ != BotStrategy::NeverTap && TapReadySkill(pointers)) {
        lastTapFrame_ = frame;
        return;
    }
    if (strategy_ == BotStrategy::NeverTap || !TowerSpawner::Instance)
        return;
    const auto controller = TowerSpawner::Instance->TowerController();
    if (!controller || !controller->IsSpinComplete())
        return;
    if (MatchesAfterTurn() <= MatchesNow())
        return;
    if (TapField(e, pointers))
        lastTapFrame_ = frame;
}

}  // namespace quadrant
