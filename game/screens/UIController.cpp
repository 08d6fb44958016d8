/*
 * Runs the screen of a game in progress: each frame it polls the run's data and the enemy spawner
 * and refreshes labels, sliders and buttons. One table of member pointers drives the fourteen
 * upgrade buttons, from label and price to the purchase. Game over enters through
 * GameOverUIControl, which leads to the revive offers or straight to the end panel. A revive
 * counts once OnReviveTower has set _isRevive, and the end panel's exits share one payment that
 * happens once. A duplicate screen wires nothing and updates nothing.
 */
#include "game/screens/UIController.h"

#include <cstdio>

#include "engine/text/NumberFormat.h"
#include "engine/text/Rounding.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/Tower.h"
#include "game/audio/DontDestroyAudio.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/StaticInstance.h"
#include "game/progression/InGameData.h"
#include "game/progression/SaveManager.h"
#include "game/screens/ProgressBar.h"
#include "game/screens/SoundToggles.h"
#include "game/services/AdsManager.h"

namespace quadrant {
namespace {

// Must match the main menu's key letter for letter, or the two screens could disagree on whether
// the guided run is finished.
constexpr const char* kTutorialKey = "IsTutorialComplited";

enum class ValueFormat { General, TwoDecimals, Percent };

std::string FormatValue(float value, ValueFormat format) {
    switch (format) {
        case ValueFormat::TwoDecimals:
            return engine::FormatPattern(value, "0.##");
        case ValueFormat::Percent:
            return "%" + engine::FormatGeneral(value);  // the sign stands before the number
        // Leaves the switch for the shared return below, so a value outside the enum also gets the
        // general form.
        case ValueFormat::General:
            break;
    }
    return engine::FormatGeneral(value);
}

// Labels are optional in the scene; the test here spares each caller its own.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

// Compares first, so asking for the state an object already has does not switch it again.
void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
    if (o && o->ActiveSelf() != shown)
        o->SetActive(shown);
}

// "m:ss" of whole game seconds.
std::string Clock(float seconds) {
    // Zero and negative times give 0:00. 125.9 floors to 125, and 125 / 60 = 2 with 125 % 60 = 5
    // prints 2:05. Minutes do not roll over into hours: 3600 prints 60:00.
    const int total = seconds > 0.0f ? engine::FloorToInt(seconds) : 0;
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", total / 60, total % 60);
    return text;
}

}  // namespace

// One upgrade button: the value it shows and how, the level counter that sets its
// price, and the purchase its click makes.
struct UIController::ButtonRow {
    // Pointers to members, not to objects, let one static table serve whichever screen and run
    // data are live; they are applied with `this->*row.button` and `(d.*row.value)()`.
    engine::Ref<UIButton> UIController::*button;
    float (InGameData::*value)() const;
    ValueFormat format;
    int (InGameData::*level)() const;
    void (InGameData::*action)();
};

// A row's position is also its index into _prices and _priceLevels. Raise kUpgradeButtonCount only
// together with a new row: a row left empty would hold null member pointers, which
// ButtonValueUpdate calls without a test.
const std::array<UIController::ButtonRow, UIController::kUpgradeButtonCount>
    UIController::kButtonRows = {{
        {&UIController::DamageButton, &InGameData::GetDamage, ValueFormat::General,
         &InGameData::DamageIncreaseLevel, &InGameData::IncreaseDamage_Button},
        {&UIController::AttackSpeedButton, &InGameData::GetAttackSpeedMultiplier,
         ValueFormat::TwoDecimals, &InGameData::AttackSpeedIncreaseLevel,
         &InGameData::IncreaseAttackSpeed_Button},
        {&UIController::AttackDistanceButton, &InGameData::GetAttackDistance, ValueFormat::General,
         &InGameData::AttackDistanceIncreaseLevel, &InGameData::IncreaseAttackDistance_Button},
        {&UIController::HerkulMultiplierButton, &InGameData::GetHerkulMultiplier,
         ValueFormat::General, &InGameData::HerkulMultiplierIncreaseLevel,
         &InGameData::IncreaseHerkulMultiplier_Button},
        {&UIController::CriticalChanceButton, &InGameData::GetCriticalChance, ValueFormat::General,
         &InGameData::CriticalChanceIncreaseLevel, &InGameData::IncreaseCriticalChance_Button},
        {&UIController::CriticalMultiplierButton, &InGameData::GetCriticalMultiplier,
         ValueFormat::Percent, &InGameData::CriticalMultiplierIncreaseLevel,
         &InGameData::IncreaseCriticalMultiplier_Button},
        {&UIController::HealthButton, &InGameData::GetTargetHealth, ValueFormat::General,
         &InGameData::HealthIncreaseLevel, &InGameData::IncreaseHealth_Button},
        {&UIController::HealthRegenerationButton, &InGameData::GetHealthRegeneration,
         ValueFormat::General, &InGameData::HealthRegenerationIncreaseLevel,
         &InGameData::IncreaseHealthRegeneration_Button},
        {&UIController::ManaButton, &InGameData::GetTargetMana, ValueFormat::General,
         &InGameData::ManaIncreaseLevel, &InGameData::IncreaseMana_Button},
        {&UIController::ManaRegenerationButton, &InGameData::GetManaRegeneration,
         ValueFormat::General, &InGameData::ManaRegenerationIncreaseLevel,
         &InGameData::IncreaseManaRegeneration_Button},
        {&UIController::ExperiencePerEnemyButton, &InGameData::GetExperiencePerEnemy,
         ValueFormat::General, &InGameData::ExperiencePerEnemyIncreaseLevel,
         &InGameData::IncreaseExperiencePerEnemy_Button},
        {&UIController::ExperiencePerWaveButton, &InGameData::GetExperiencePerWave,
         ValueFormat::General, &InGameData::ExperiencePerWaveIncreaseLevel,
         &InGameData::IncreaseExperiencePerWave_Button},
        {&UIController::CoinPerEnemyButton, &InGameData::GetCoinPerEnemy, ValueFormat::General,
         &InGameData::CoinPerEnemyIncreaseLevel, &InGameData::IncreaseCoinPerEnemy_Button},
        {&UIController::CoinPerWaveButton, &InGameData::GetCoinPerWave, ValueFormat::General,
         &InGameData::CoinPerWaveIncreaseLevel, &InGameData::IncreaseCoinPerWave_Button},
    }};

// A screen that has been destroyed counts as none: the next run's screen takes over.
void UIController::OnCreate() {
    // When the claim is refused this object stays passive: OnStart and OnUpdate return at once, so
    // two screens never answer the same click or event.
    _isDuplicate = !ClaimInstance(Instance, *this, LeavingHolder::GivesWay);
}

void UIController::OnStart() {
    if (_isDuplicate)
        return;
    // Taken before the first ButtonValueUpdate, which does nothing without it. That call fills the
    // labels for the start, as the event subscribed to after it reports only later changes.
    _data = InGameData::Instance;
    if (engine::Object* audio = GetEngine().Find(DontDestroyAudio::kObjectName))
        _audioController = engine::Ref<DontDestroyAudio>(audio->GetComponent<DontDestroyAudio>());
    ButtonValueUpdate();
    InGameData::OnDataChanged.Subscribe(*this, [this](InGameData&) { ButtonValueUpdate(); });
    if (GameManager::Instance) {
        GameManager::Instance->OnReviveTower.Subscribe(
            *this, [this](bool isSuper, int waveIndex) { TowerRevive(isSuper, waveIndex); });
    }
    // Comes after the search for _audioController: the wiring calls MusicMute at once with the
    // stored state, and without the controller that call would have no effect.
    WireToggles();
    for (std::size_t i = 0; i < kButtonRows.size(); ++i) {
        const ButtonRow& row = kButtonRows[i];
        const engine::Ref<UIButton>& view = this->*row.button;
        if (!view || !view->GetButton())
            continue;
        // The handler keeps a copy of the member pointer and tests _data at each click, so a click
        // without run data buys nothing.
        const auto action = row.action;
        view->GetButton()->OnClick.Subscribe(*this, [this, action] {
            if (_data)
                (_data.Get()->*action)();
        });
    }
    if (_endPanelTapToContinueButton) {
        _endPanelTapToContinueButton->OnClick.Subscribe(
            *this, [this] { EndPanelTapToContinueButton_Func(); });
    }
    WireControls();
}

// An unset toggle goes on as null, which WireSoundToggles passes over, so either toggle may be
// missing from the scene.
void UIController::WireToggles() {
    WireSoundToggles(
        *this, GetEngine().Prefs(), SoundToggle ? SoundToggle->GetToggle() : nullptr,
        MusicToggle ? MusicToggle->GetToggle() : nullptr,
        [this](bool isMusic, bool isMute) { isMusic ? MusicMute(isMute) : SoundMute(isMute); });
}

// The controls whose wiring is the screen's own choice: the page buttons, the
// game-over panel's revive offers and give-up, the countdown, the end panel's report
// and the corner menu control.
void UIController::WireControls() {
    // Each handler below copies its page number, because this local table is gone by the time a
    // button is clicked.
    const std::pair<const engine::Ref<engine::Button>*, int> pages[] = {
        {&OffensivePageButton, kOffensivePage},
        {&DefensivePageButton, kDefensivePage},
        {&IncomePageButton, kIncomePage},
    };
    for (const auto& [button, page] : pages) {
        if (*button)
            (*button)->OnClick.Subscribe(*this, [this, page = page] { MainPanelTurnOn(page); });
    }
    if (_reviveButton)
        _reviveButton->OnClick.Subscribe(*this, [this] { ReviveChosen(false); });
    if (_superReviveButton)
        _superReviveButton->OnClick.Subscribe(*this, [this] { SuperReviveWithAd(); });
    if (_endButtonClaimCoinButton)
        _endButtonClaimCoinButton->OnClick.Subscribe(*this, [this] { ClaimWithAd(); });
    if (adsManager) {
        adsManager->OnRewardedAdClosed.Subscribe(*this, [this](AdSlot slot) {
            // Another slot's ad, or a revive ad this screen did not ask for, must not revive the
            // tower.
            if (slot != AdSlot::Revive || !_awaitingReviveAd)
                return;
            // Cleared before the revive, so a repeated close event fails the test above and cannot
            // revive twice.
            _awaitingReviveAd = false;
            ReviveChosen(true);
        });
        adsManager->OnRewardedAdFailed.Subscribe(*this, [this](AdSlot slot) {
            if (slot == AdSlot::Revive)
                _awaitingReviveAd = false;  // no help: the panel stays, the offer too
        });
    }
    if (_giveUpButton)
        _giveUpButton->OnClick.Subscribe(*this, [this] { GiveUp(); });
    if (GameOverPanelWindow) {
        // The countdown starts when the window reports itself open, not when GameOverPanelOpen
        // asks for it, so whoever opens the panel gets a running countdown.
        GameOverPanelWindow->OnOpened.Subscribe(*this, [this] {
            if (_progressBar)
                _progressBar->ProgressActivatedButton_Func();
        });
    }
    // The countdown's end, GiveUp and EndPanelOpen each just open the window; this one handler
    // does the rest for all three.
    if (EndPanelWindow)
        EndPanelWindow->OnOpened.Subscribe(*this, [this] { EndPanelOpened(); });
    if (_mainMenuButton)
        _mainMenuButton->OnClick.Subscribe(*this, [this] { MainMenuButton_Func(); });
}

void UIController::OnUpdate() {
    if (_isDuplicate)
        return;
    // Time counts only while the tower has health, so the wait before the panels and the time
    // spent on them stay out of the report. After a revive the count goes on from the earlier sum.
    if (_data && _data->GetHealth() > 0.0f)
        _timeSurvived += GetEngine().GetTime().DeltaTime();
    RefreshNumbers();
    RefreshBoss();
    ButtonInteractableUpdate();
    RefreshAdControls();
}

// Pressable while the slot's ad has come or may still come; otherwise greyed, saying
// whether ads are off or none came.
void UIController::RefreshAdControls() {
    const auto refresh = [this](const engine::Ref<engine::Button>& button,
                                const engine::Ref<engine::Text>& mark, AdSlot slot) {
        // A missing ad manager counts as ads switched off: the button greys and the mark shows
        // kAdsOffText.
        const bool on = adsManager && adsManager->IsOn();
        const bool may = on && adsManager->MayShow(slot);
        if (button && button->IsInteractable() != may)
            button->SetInteractable(may);
        // A hidden mark is left alone; this runs every frame, so its text is brought up to date
        // once it is visible.
        if (mark && mark->GetObject().ActiveInHierarchy()) {
            const char* text = may ? kWatchAdText : on ? kNoAdText : kAdsOffText;
            if (mark->GetText() != text)
                mark->SetText(text);
        }
    };
    refresh(_superReviveButton, _superReviveAdText, AdSlot::Revive);
    refresh(_endButtonClaimCoinButton, _claimAdText, AdSlot::Claim);
}

// Keeps the figures last written in _shown and rebuilds a text only when its figure differs, which
// avoids making strings every frame. The wave part comes before the test of _data, so it works
// without run data too.
void UIController::RefreshNumbers() {
    if (EnemySpawner* spawner = EnemySpawner::Instance.Get()) {
        const int wave = spawner->WaveIndex();
        if (wave != _shown.wave) {
            _shown.wave = wave;
            SetText(_waveIndexText, std::to_string(wave));
            SetText(_endPanelWaveText, std::to_string(wave));
        }
        // The timer moves all the time, so it is passed on each frame without a comparison.
        if (_waveTimerSlider)
            _waveTimerSlider->SetValue(spawner->WaveTimerUI());
    }
    if (!_data)
        return;
    const InGameData& d = *_data;
    // Floored before the comparison: a fall from 57.9 to 57.2 rebuilds nothing, one to 56.8 writes
    // 56. Health of 0.4 reads as 0 although OnUpdate still counts the tower as alive.
    const int health = engine::FloorToInt(d.GetHealth());
    if (health != _shown.health || d.GetTargetHealth() != _shown.targetHealth) {
        _shown.health = health;
        _shown.targetHealth = d.GetTargetHealth();
        SetText(_healthText,
                std::to_string(health) + "/" + engine::FormatPattern(d.GetTargetHealth(), "#"));
    }
    if (d.GetMana() != _shown.mana || d.GetTargetMana() != _shown.targetMana) {
        _shown.mana = d.GetMana();
        _shown.targetMana = d.GetTargetMana();
        SetText(_manaText, engine::FormatPattern(d.GetMana(), "#") + "/" +
                               engine::FormatPattern(d.GetTargetMana(), "#"));
    }
    if (d.Exp() != _shown.exp) {
        _shown.exp = d.Exp();
        SetText(_expText, std::to_string(d.Exp()));
    }
    if (d.Coin() != _shown.coin) {
        _shown.coin = d.Coin();
        SetText(_coinText, std::to_string(d.Coin()));
        // The end panel's figure is kept current during the run, so nothing has to fill it on
        // opening. It is the plain sum, without the multiplier that PayCoinsAndLeave applies.
        SetText(_endPanelCoinText, std::to_string(d.Coin()));
    }
}

// While a boss is out its icon and the danger glow take the wave index's place.
void UIController::RefreshBoss() {
    const bool boss = EnemySpawner::Instance && EnemySpawner::Instance->IsBOSSpawned;
    if (static_cast<int>(boss) == _shown.boss)
        return;
    _shown.boss = boss ? 1 : 0;
    SetShown(_bosIcon, boss);
    // The label's object is hidden while RefreshNumbers goes on writing to the text, so the index
    // is right as soon as it shows again.
    if (_waveIndexText)
        SetShown(engine::Ref<engine::Object>(_waveIndexText->GetObject()), !boss);
    SetShown(DangerScreenGlow, boss);
}

// Labels are rebuilt at start-up and when the run's values change, never per frame.
void UIController::ButtonValueUpdate() {
    if (!_data)
        return;
    InGameData& d = *_data;
    for (std::size_t i = 0; i < kButtonRows.size(); ++i) {
        const ButtonRow& row = kButtonRows[i];
        const int level = (d.*row.level)();
        // Stored before the test of the view, so the cached level and price hold for every row,
        // even one without a button in the scene.
        _priceLevels[i] = level;
        _prices[i] = d.GetLevelUpRequiredAmount(level);
        const engine::Ref<UIButton>& view = this->*row.button;
        if (!view)
            continue;
        if (engine::Text* value = view->GetValueText())
            value->SetText(FormatValue((d.*row.value)(), row.format));
        if (engine::Text* required = view->GetRequiredText())
            required->SetText(std::to_string(_prices[i]));
    }
}

// During the guided first run the tutorial owns the buttons' interactability.
void UIController::ButtonInteractableUpdate() {
    if (!_data || !TutorialComplete())
        return;
    const InGameData& d = *_data;
    for (std::size_t i = 0; i < kButtonRows.size(); ++i) {
        const ButtonRow& row = kButtonRows[i];
        const int level = (d.*row.level)();
        // The price is asked for again only when the level has moved since it was cached. A
        // purchase is therefore judged at the new price even if the labels have not been rebuilt
        // yet.
        if (level != _priceLevels[i]) {
            _priceLevels[i] = level;
            _prices[i] = d.GetLevelUpRequiredAmount(level);
        }
        const engine::Ref<UIButton>& view = this->*row.button;
        // Having exactly the price is enough: at a price of 50, 50 experience enables the button
        // and 49 greys it.
        if (engine::Button* button = view ? view->GetButton() : nullptr)
            button->SetInteractable(d.Exp() >= _prices[i]);
    }
}

// The game manager's answer comes first; the stored preference is read only when there is no
// manager, and a key never written counts as not finished.
bool UIController::TutorialComplete() const {
    if (GameManager::Instance)
        return GameManager::Instance->IsTutorialComplited();
    return GetEngine().Prefs().GetInt(kTutorialKey, 0) == 1;
}

// The switches number their states one below the pages, so page 1 is state 0. Page number 0 stays
// free for _mainPanelButtonIndex to mean that no page is open.
void UIController::ShowPage(int page) {
    if (LevelPanelButtonSwitch)
        LevelPanelButtonSwitch->SetState(page - 1);
    if (_upgradePages)
        _upgradePages->SetState(page - 1);
}

// A closed panel opens at the page, a press for the page already shown closes it, and a press for
// another page changes it. Pressing 1, 2, 2 opens at page 1, moves to page 2 and then closes.
void UIController::MainPanelTurnOn(int i) {
    if (!MainPanelWindow)
        return;
    if (!MainPanelWindow->IsOpen()) {
        MainPanelWindow->Open();
        _mainPanelButtonIndex = i;
    } else if (i == _mainPanelButtonIndex) {
        MainPanelWindow->Close();
        _mainPanelButtonIndex = 0;
        if (LevelPanelButtonSwitch)
            LevelPanelButtonSwitch->SetState(kNoPageSelected);
        // Returns before ShowPage, which would mark the button of the page that has just been
        // closed.
        return;
    } else {
        _mainPanelButtonIndex = i;
    }
    ShowPage(i);
}

// Unlike a page button a swipe never toggles: it opens a closed panel at the offensive page, and
// over a control or with the panel already open it does nothing.
void UIController::MainPanelSwipeTurnOn() {
    if (Helpers::IsOverUI() || (MainPanelWindow && MainPanelWindow->IsOpen()))
        return;
    MainPanelTurnOn(kOffensivePage);
    _mainPanelButtonIndex = kOffensivePage;
    if (LevelPanelButtonSwitch)
        LevelPanelButtonSwitch->SetState(0);
}

void UIController::MainPanelSwipeTurnOff() {
    if (Helpers::IsOverUI() || !MainPanelWindow || !MainPanelWindow->IsOpen())
        return;
    // Leaves the same state as a second press on the page's button, index 0 and no button marked,
    // so the next press on any page button opens the panel again.
    MainPanelWindow->Close();
    _mainPanelButtonIndex = 0;
    if (LevelPanelButtonSwitch)
        LevelPanelButtonSwitch->SetState(kNoPageSelected);
}

// Writes the experience of both offers for this wave, then picks the panel. Without run data the
// offers read 0 Exp.
void UIController::GameOverUIControl(int waveIndex) {
    const auto exp = [this, waveIndex](bool isSuper) {
        const int amount = _data ? _data->GetReviveExpValue(isSuper, waveIndex) : 0;
        return std::to_string(amount) + " Exp";
    };
    SetText(_gameOverPanelReviveExpText, exp(false));
    SetText(_gameOverPanelSuperReviveExpText, exp(true));
    // The test groups as (tutorial unfinished or already revived) ? end panel : game-over panel.
    // The guided first run and a run that has used its revive therefore get no offer.
    StartRoutine(!TutorialComplete() || _isRevive ? EndPanelOpen() : GameOverPanelOpen());
}

engine::Routine UIController::GameOverPanelOpen() {
    co_await engine::Seconds{1.0f};
    // Tested after the wait and not before it, since the window may go away during that second.
    if (GameOverPanelWindow)
        GameOverPanelWindow->Open();
}

engine::Routine UIController::EndPanelOpen() {
    co_await engine::Seconds{1.0f};
    if (EndPanelWindow)
        EndPanelWindow->Open();
}

// Only asks for the revive. Whether it took place shows in _isRevive, which TowerRevive sets when
// the game manager raises its event.
void UIController::ReviveButton_Func(bool isSuperRevive) {
    if (GameManager::Instance)
        GameManager::Instance->ReviveGame(isSuperRevive);
}

// The panel goes only when the revive took place, so a refused one never leaves the
// player without a tower and without a panel.
void UIController::ReviveChosen(bool isSuperRevive) {
    // Relies on the revive event arriving within this call, because _isRevive is read right after
    // it; an event raised later would leave the panel open.
    ReviveButton_Func(isSuperRevive);
    if (!_isRevive)
        return;
    // The slider keeps running down after the panel closes, so without this its reaching 0 would
    // open the end panel in the middle of the revived run.
    if (_progressBar)
        _progressBar->ProgressPasivedButton_Func();
    if (GameOverPanelWindow)
        GameOverPanelWindow->Close();
}

// The super revive comes when its ad closes; an ad that is not ready yet refuses the
// press with a shake.
void UIController::SuperReviveWithAd() {
    // A second press while a revive ad is still awaited is ignored, so one request leads to one
    // revive.
    if (!adsManager || _awaitingReviveAd)
        return;
    _awaitingReviveAd = true;  // before the show: its failure may be reported inside it
    if (adsManager->ShowReviveAd())
        return;
    // No ad was shown, so no close event will follow; a flag left set would make the test above
    // refuse every later press.
    _awaitingReviveAd = false;
    if (_superReviveButton)
        _superReviveButton->Shake();
}

// The claim is paid by the ad manager when the claim ad closes.
void UIController::ClaimWithAd() {
    // Once the coins are paid nothing is left to claim, so no ad is started for it.
    if (!adsManager || _coinsPaid)
        return;
    if (!adsManager->ShowClaimAd() && _endButtonClaimCoinButton)
        _endButtonClaimCoinButton->Shake();
}

// Opening the window is enough: EndPanelOpened stops the countdown and closes the game-over panel.
void UIController::GiveUp() {
    if (EndPanelWindow)
        EndPanelWindow->Open();
}

// Both kinds of revive use up the offer, so the arguments do not matter. The next
// GameOverUIControl then goes to the end panel.
void UIController::TowerRevive(bool /*isSuper*/, int /*waveIndex*/) {
    _isRevive = true;
}

// The end panel replaces the game-over panel (its countdown stops) and shows the run's
// report; a wave beyond the stored best becomes the new best.
void UIController::EndPanelOpened() {
    if (_progressBar)
        _progressBar->ProgressPasivedButton_Func();
    if (GameOverPanelWindow)
        GameOverPanelWindow->Close();
    // The steps above may repeat on each opening, but the report is made once: a second pass would
    // compare the wave with the best it had just stored and hide the new-best mark.
    if (_endPanelFilled)
        return;
    _endPanelFilled = true;
    const int wave = EnemySpawner::Instance ? EnemySpawner::Instance->WaveIndex() : 0;
    engine::Preferences& prefs = GetEngine().Prefs();
    const int best = prefs.GetInt(kBestWaveKey, 0);
    // Equalling the best is no record: with 12 stored, wave 12 changes nothing, while 13 is stored
    // and shown with the mark. With nothing stored the best is 0, so wave 1 already counts.
    const bool beaten = wave > best;
    if (beaten)
        prefs.SetInt(kBestWaveKey, wave);
    SetText(_endPanelKillsText, std::to_string(_data ? _data->EnemiesKilled() : 0));
    SetText(_endPanelTimeText, Clock(_timeSurvived));
    SetText(_endPanelBestWaveText, std::to_string(beaten ? wave : best));
    SetShown(_endPanelNewBestMark, beaten);
}

void UIController::EndPanelTapToContinueButton_Func() {
    PayCoinsAndLeave(1.0f);
}

// Passes 1.5 where the plain exit passes 1.0. Both go through the same _coinsPaid test, so
// whichever comes first settles the payment.
void UIController::EndPanelClaimCoinButton_Func() {
    PayCoinsAndLeave(1.5f);
}

// The coins are paid once, however often the controls are pressed before the menu
// comes, and saved at once so that closing the game now does not lose them.
void UIController::PayCoinsAndLeave(float multiplier) {
    if (_coinsPaid)
        return;
    // Set before the calls below, so that anything they trigger that comes back here finds the
    // payment already made.
    _coinsPaid = true;
    if (GameManager::Instance)
        GameManager::Instance->ChangeGameState(GameStates::MainMenu);
    if (_data)
        _data->AddCoinToData(multiplier);
    // Has to follow AddCoinToData, or the save would miss the coins, and it precedes the move to
    // the menu so the run's result is stored before the screen is left.
    if (SaveManager::Instance)
        SaveManager::Instance->OnSave();
    if (GameManager::Instance)
        GameManager::Instance->MainMenuButton_Func();
}

// Expects the experience reward first and the coin reward second. A missing entry leaves its icon
// with no figure, and entries past the second are ignored: 5 and 2 print as 5 beside icon 0 and 2
// beside icon 1.
void UIController::SetWaveValueText(const std::vector<std::string>& values) {
    // A named string, so that both arms of each conditional below are lvalues and the references
    // bind without copying a string or outliving a temporary.
    static const std::string kNone;
    const std::string& first = !values.empty() ? values[0] : kNone;
    const std::string& second = values.size() > 1 ? values[1] : kNone;
    SetText(_waveValueText, "<sprite=0> " + first + " <sprite=1> " + second);
}

// The flag belongs to the SoundManager class and not to this screen, so it stays as set after the
// screen goes, until another toggle wiring sets it again.
void UIController::SoundMute(bool isMute) {
    SoundManager::IsEffectSoundMute = isMute;
}

void UIController::MusicMute(bool isMute) {
    // Without a controller only the mute is skipped; the handler in WireSoundToggles has already
    // stored the player's choice.
    if (_audioController)
        _audioController->IsMusicSoundMute = isMute;
}

// The corner control's way out: it pays no coins and asks for no save itself, as both belong to
// PayCoinsAndLeave.
void UIController::MainMenuButton_Func() {
    if (GameManager::Instance)
        GameManager::Instance->MainMenuButton_Func();
}

}  // namespace quadrant
