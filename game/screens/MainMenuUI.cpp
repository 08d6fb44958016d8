#include "game/screens/MainMenuUI.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/DontDestroyAudio.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/screens/SoundToggles.h"

namespace quadrant {
namespace {

constexpr const char* kTutorialKey = "IsTutorialComplited";
constexpr const char* kBestWaveKey = "BestWave";

// A bought button swells a little and settles back.
constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseGrowth = 0.08f;

enum class ValueFormat { General, TwoDecimals };

std::string FormatValue(float value, ValueFormat format) {
    if (format == ValueFormat::TwoDecimals)
        return engine::FormatPattern(value, "0.##");
    return engine::FormatGeneral(value);
}

}  // namespace

// One upgrade button: the value it shows and how, the family whose level sets its
// price, and the purchase its click makes.
struct MainMenuUI::ButtonRow {
    engine::Ref<UIButton> MainMenuUI::*button;
    float (DataManager::*value)() const;
    ValueFormat format;
    UpgradeFamily family;
    void (DataManager::*action)();
};

// The critical multiplier shows in the general form here, without the percent sign
// the run's screen puts before it.
const std::array<MainMenuUI::ButtonRow, MainMenuUI::kUpgradeButtonCount> MainMenuUI::kButtonRows = {
    {
        {&MainMenuUI::DamageButton, &DataManager::GetDamage, ValueFormat::General,
         UpgradeFamily::Damage, &DataManager::IncreaseDamageLevel},
        {&MainMenuUI::AttackSpeedButton, &DataManager::GetAttackSpeed, ValueFormat::TwoDecimals,
         UpgradeFamily::AttackSpeed, &DataManager::IncreaseAttackSpeedLevel},
        {&MainMenuUI::AttackDistanceButton, &DataManager::GetAttackDistance, ValueFormat::General,
         UpgradeFamily::AttackDistance, &DataManager::IncreaseAttackDistanceLevel},
        {&MainMenuUI::HerkulMultiplierButton, &DataManager::GetHerkulMultiplier,
         ValueFormat::General, UpgradeFamily::HerkulMultiplier,
         &DataManager::IncreaseHerkulMultiplierLevel},
        {&MainMenuUI::CriticalChanceButton, &DataManager::GetCriticalChange, ValueFormat::General,
         UpgradeFamily::CriticalChance, &DataManager::IncreaseCriticalChanceLevel},
        {&MainMenuUI::CriticalMultiplierButton, &DataManager::GetCriticalMultiplier,
         ValueFormat::General, UpgradeFamily::CriticalMultiplier,
         &DataManager::IncreaseCriticalMultiplierLevel},
        {&MainMenuUI::HealthButton, &DataManager::GetHealth, ValueFormat::General,
         UpgradeFamily::Health, &DataManager::IncreaseHealthLevel},
        {&MainMenuUI::HealthRegenerationButton, &DataManager::GetHealthRegeneration,
         ValueFormat::General, UpgradeFamily::HealthRegeneration,
         &DataManager::IncreaseHealthRegenerationLevel},
        {&MainMenuUI::ManaButton, &DataManager::GetMana, ValueFormat::General, UpgradeFamily::Mana,
         &DataManager::IncreaseManaLevel},
        {&MainMenuUI::ManaRegenerationButton, &DataManager::GetManaRegeneration,
         ValueFormat::General, UpgradeFamily::ManaRegeneration,
         &DataManager::IncreaseManaRegenerationLevel},
        {&MainMenuUI::ExperiencePerEnemyButton, &DataManager::GetExpPerEnemy, ValueFormat::General,
         UpgradeFamily::ExperiencePerEnemy, &DataManager::IncreaseExperiencePerEnemyLevel},
        {&MainMenuUI::ExperiencePerWaveButton, &DataManager::GetExpPerWave, ValueFormat::General,
         UpgradeFamily::ExperiencePerWave, &DataManager::IncreaseExperiencePerWaveLevel},
        {&MainMenuUI::CoinPerEnemyButton, &DataManager::GetCoinPerEnemy, ValueFormat::General,
         UpgradeFamily::CoinPerEnemy, &DataManager::IncreaseCoinPerEnemyLevel},
        {&MainMenuUI::CoinPerWaveButton, &DataManager::GetCoinPerWave, ValueFormat::General,
         UpgradeFamily::CoinPerWave, &DataManager::IncreaseCoinPerWaveLevel},
    }};

// The menu is the first scene of the game, so the shot-sound throttle exists before
// any sound plays; every return to the menu starts a fresh table.
void MainMenuUI::OnCreate() {
    StaticInstance<MainMenuUI>::OnCreate();
    SoundManager::Initialize();
}

void MainMenuUI::OnStart() {
    engine::Engine& e = GetEngine();
    // The persistent record; a menu scene's own "DataManager" object is a duplicate
    // that removes itself, so the live one is taken when the name finds that one.
    if (engine::Object* o = e.Find("DataManager"))
        _dataManager = engine::Ref<DataManager>(o->GetComponent<DataManager>());
    if (!_dataManager || _dataManager != DataManager::Instance)
        _dataManager = DataManager::Instance;
    if (engine::Object* audio = e.Find(DontDestroyAudio::kObjectName))
        _audioController = engine::Ref<DontDestroyAudio>(audio->GetComponent<DontDestroyAudio>());
    if (!_audioController || _audioController != DontDestroyAudio::Instance)
        _audioController = DontDestroyAudio::Instance;

    if (_startButton)
        _startButton->OnClick.Subscribe(*this, [this] { StartGameScene(); });
    WireToggles();
    UpdateData();
    if (_dataManager) {
        _dataManager->OnDataUpdate.Subscribe(*this,
                                             [this](DataManager& sender) { UpdateData(sender); });
    }
    for (std::size_t i = 0; i < kButtonRows.size(); ++i) {
        const engine::Ref<UIButton>& view = this->*kButtonRows[i].button;
        if (view && view->GetButton())
            view->GetButton()->OnClick.Subscribe(*this, [this, i] { Buy(i); });
    }
    WirePages();
    if (_bestWaveText)
        _bestWaveText->SetText(std::to_string(e.Prefs().GetInt(kBestWaveKey, 0)));
}

void MainMenuUI::WireToggles() {
    WireSoundToggles(
        *this, GetEngine().Prefs(), SoundToggle.Get(), MusicToggle.Get(),
        [this](bool isMusic, bool isMute) { isMusic ? MusicMute(isMute) : SoundMute(isMute); });
}

// A page toggle that turns on shows its page. The shown page's toggle cannot be
// turned off by a press: it turns back on, so one page is always marked.
void MainMenuUI::WirePages() {
    for (int page = 0; page < kPageCount; ++page) {
        engine::Toggle* toggle = _pageToggles[static_cast<std::size_t>(page)].Get();
        if (!toggle)
            continue;
        toggle->OnOn.Subscribe(*this, [this, page] { ShowPage(page); });
        toggle->OnOff.Subscribe(*this, [this, page, toggle] {
            if (page == _page)
                toggle->SetIsOn(true);
        });
    }
    ShowPage(_page);
}

void MainMenuUI::ShowPage(int page) {
    if (page < 0 || page >= kPageCount)
        return;
    _page = page;
    if (_pages)
        _pages->SetState(page);
    for (int i = 0; i < kPageCount; ++i) {
        if (engine::Toggle* toggle = _pageToggles[static_cast<std::size_t>(i)].Get())
            toggle->SetIsOn(i == page, false);
    }
}

void MainMenuUI::OnUpdate() {
    if (!_dataManager)
        return;
    const int coin = _dataManager->GameData().Coin;
    if (coin != _shownCoin) {
        const bool first = _shownCoin < 0;
        _shownCoin = coin;
        if (coinText)
            coinText->SetText(std::to_string(coin));
        if (!first && CoinTextAnimation)
            CoinTextAnimation->Play();
    }
    ButtonInteractableUpdate();
    const int count = GetLevelButtonInteractableCount();
    if (_levelButtonNotifyObject && _levelButtonNotifyObject->ActiveSelf() != (count > 0))
        _levelButtonNotifyObject->SetActive(count > 0);
    if (_levelButtonNotifyText)
        _levelButtonNotifyText->SetText(std::to_string(count));
}

void MainMenuUI::UpdateData(DataManager& /*sender*/) {
    UpdateData();
}

// Labels are rebuilt at start-up and after each purchase, never per frame.
void MainMenuUI::UpdateData() {
    if (!_dataManager)
        return;
    const DataManager& data = *_dataManager;
    for (std::size_t i = 0; i < kButtonRows.size(); ++i) {
        const ButtonRow& row = kButtonRows[i];
        const int level = data.GameData().Level(row.family);
        const engine::Ref<UIButton>& view = this->*row.button;
        if (view) {
            if (engine::Text* value = view->GetValueText())
                value->SetText(FormatValue((data.*row.value)(), row.format));
            if (engine::Text* required = view->GetRequiredText())
                required->SetText(std::to_string(data.GetLevelUpRequiredAmount(level)));
        }
        if (_levelTexts[i])
            _levelTexts[i]->SetText("LV " + std::to_string(level));
    }
}

// Until the guided first run is finished the buttons keep whatever the scene or the
// menu's guide gave them.
void MainMenuUI::ButtonInteractableUpdate() {
    if (!_dataManager || !TutorialComplete())
        return;
    const DataManager& data = *_dataManager;
    const int coin = data.GameData().Coin;
    for (const ButtonRow& row : kButtonRows) {
        const engine::Ref<UIButton>& view = this->*row.button;
        if (engine::Button* button = view ? view->GetButton() : nullptr) {
            const int price = data.GetLevelUpRequiredAmount(data.GameData().Level(row.family));
            button->SetInteractable(coin >= price);
        }
    }
}

int MainMenuUI::GetLevelButtonInteractableCount() const {
    int count = 0;
    for (const engine::Ref<engine::Button>& button : _allLevelButton)
        count += button && button->IsInteractable() ? 1 : 0;
    return count;
}

bool MainMenuUI::TutorialComplete() const {
    if (GameManager::Instance)
        return GameManager::Instance->IsTutorialComplited();
    return GetEngine().Prefs().GetInt(kTutorialKey, 0) == 1;
}

// The purchase is the data manager's; a level that really rose sounds and pulses.
void MainMenuUI::Buy(std::size_t row) {
    if (!_dataManager)
        return;
    const ButtonRow& r = kButtonRows[row];
    const int before = _dataManager->GameData().Level(r.family);
    (_dataManager.Get()->*r.action)();
    if (_dataManager->GameData().Level(r.family) == before)
        return;
    SoundManager::PlaySound(SoundManager::Sound::LevelUp);
    const engine::Ref<UIButton>& view = this->*r.button;
    if (view && view->GetButton())
        Pulse(*view->GetButton());
}

// One pulse at a time: a new purchase settles the last bought button first.
void MainMenuUI::Pulse(engine::Button& button) {
    _pulse.Kill(true);
    if (_pulsed)
        _pulsed->scale = glm::vec2(1.0f);
    _pulsed = engine::Ref<engine::Button>(button);
    _pulse = engine::AnimateWidget(button, kPulseSeconds, [](engine::Widget& w, float t) {
        const float swell = std::sin(t * std::numbers::pi_v<float>);
        w.scale = glm::vec2(1.0f + kPulseGrowth * swell);
    });
}

void MainMenuUI::StartGameScene() {
    if (GameManager::Instance)
        GameManager::Instance->ChangeGameState(GameStates::Starting);
}

void MainMenuUI::SoundMute(bool isMute) {
    SoundManager::IsEffectSoundMute = isMute;
}

void MainMenuUI::MusicMute(bool isMute) {
    if (_audioController)
        _audioController->IsMusicSoundMute = isMute;
}

}  // namespace quadrant
