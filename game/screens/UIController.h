#pragma once
// The head-up display of a run: health and mana over their bars, experience and coins,
// the wave index with the boss mark in its place, the wave clock and the wave's enemy
// values; the upgrade panel with its three pages and fourteen upgrade buttons; and the
// end of a run through the game-over panel (revive, super revive, a countdown, give
// up) and the end panel (wave reached, coins won, a short report, continue).
//
// All numbers come from InGameData and EnemySpawner; every change of the run goes
// through GameManager. The screen writes a label only when what it shows changed, so
// its frame costs a few comparisons. Its subscriptions to notifications that outlive
// the run (InGameData's OnDataChanged, the game manager's revive event) are owned by
// the screen and end with it.
//
// Two controls go through a rewarded ad of the AdsManager: the super revive (made when
// its ad closes; the plain revive stays free) and the end panel's claim (paid by the
// ad manager when its ad closes). A press before the ad has loaded shakes the control;
// with ads off, or once a slot's load has failed, both are greyed out and say why.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/Window.h"
#include "game/screens/UIButton.h"
#include "game/screens/UIToggle.h"

namespace quadrant {

class AdsManager;
class DontDestroyAudio;
class InGameData;
class ProgressBar;
class TowerSpawner;

class UIController : public engine::Component {
public:
    // The upgrade panel's pages, as the page buttons pass them to MainPanelTurnOn.
    static constexpr int kOffensivePage = 1;
    static constexpr int kDefensivePage = 2;
    static constexpr int kIncomePage = 3;
    // The page buttons' switch: state N - 1 marks page N; this state marks none.
    static constexpr int kNoPageSelected = 3;
    static constexpr const char* kBestWaveKey = "BestWave";
    static constexpr int kUpgradeButtonCount = 14;

    inline static engine::Ref<UIController> Instance;

    // Set in the scene.
    engine::Ref<AdsManager> adsManager;
    engine::Ref<UIButton> DamageButton;
    engine::Ref<UIButton> AttackSpeedButton;
    engine::Ref<UIButton> AttackDistanceButton;
    engine::Ref<UIButton> HerkulMultiplierButton;
    engine::Ref<UIButton> CriticalChanceButton;
    engine::Ref<UIButton> CriticalMultiplierButton;
    engine::Ref<UIButton> HealthButton;
    engine::Ref<UIButton> HealthRegenerationButton;
    engine::Ref<UIButton> ManaButton;
    engine::Ref<UIButton> ManaRegenerationButton;
    engine::Ref<engine::TextAnimation> ExpTextAnimation;
    engine::Ref<engine::TextAnimation> CoinTextAnimation;
    engine::Ref<UIButton> ExperiencePerEnemyButton;
    engine::Ref<UIButton> ExperiencePerWaveButton;
    engine::Ref<UIButton> CoinPerEnemyButton;
    engine::Ref<UIButton> CoinPerWaveButton;
    engine::Ref<engine::Window> MainPanelWindow;
    engine::Ref<engine::Switch> LevelPanelButtonSwitch;
    engine::Ref<engine::Window> GameOverPanelWindow;
    engine::Ref<engine::Window> EndPanelWindow;
    engine::Ref<UIToggle> MusicToggle;
    engine::Ref<UIToggle> SoundToggle;
    engine::Ref<TowerSpawner> _spawner;
    engine::Ref<engine::Text> _healthText;
    engine::Ref<engine::Text> _manaText;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _expText;
    engine::Ref<engine::Text> _waveIndexText;
    engine::Ref<engine::Slider> _waveTimerSlider;
    engine::Ref<engine::Object> _bosIcon;
    engine::Ref<engine::Text> _waveValueText;
    engine::Ref<engine::Text> _gameOverPanelReviveExpText;
    engine::Ref<engine::Text> _gameOverPanelSuperReviveExpText;
    engine::Ref<engine::Text> _endPanelWaveText;
    engine::Ref<engine::Text> _endPanelCoinText;
    engine::Ref<engine::Button> _endButtonClaimCoinButton;
    engine::Ref<engine::Button> _endPanelTapToContinueButton;
    engine::Ref<engine::Object> DangerScreenGlow;

    // The upgrade panel's three page buttons (they call MainPanelTurnOn with their
    // page) and the pages themselves, one look per page in page order.
    engine::Ref<engine::Button> OffensivePageButton;
    engine::Ref<engine::Button> DefensivePageButton;
    engine::Ref<engine::Button> IncomePageButton;
    engine::Ref<engine::Switch> _upgradePages;
    // The game-over panel's controls and its countdown.
    engine::Ref<engine::Button> _reviveButton;
    engine::Ref<engine::Button> _superReviveButton;
    engine::Ref<engine::Button> _giveUpButton;
    engine::Ref<ProgressBar> _progressBar;
    // The corner control that leaves the run for the main menu.
    engine::Ref<engine::Button> _mainMenuButton;
    // The end panel's run report: enemies destroyed, time survived, the best wave ever
    // reached (stored as "BestWave") and the mark shown when this run beat it.
    engine::Ref<engine::Text> _endPanelKillsText;
    engine::Ref<engine::Text> _endPanelTimeText;
    engine::Ref<engine::Text> _endPanelBestWaveText;
    engine::Ref<engine::Object> _endPanelNewBestMark;
    // The line on each ad-backed control that says whether its ad can come.
    engine::Ref<engine::Text> _superReviveAdText;
    engine::Ref<engine::Text> _claimAdText;
    static constexpr const char* kWatchAdText = "WATCH AD";
    static constexpr const char* kAdsOffText = "ADS OFF";
    static constexpr const char* kNoAdText = "NO AD";

    // Called by the game manager when the run is lost: the revive amounts, then after
    // one second of game time the game-over panel, or the end panel when the run was
    // revived already or the guided first run is not finished.
    void GameOverUIControl(int waveIndex);
    // "<sprite=0> " + the first value + " <sprite=1> " + the second; missing values
    // read as empty.
    void SetWaveValueText(const std::vector<std::string>& values);
    // The run's coins x 1.5 into the lasting coins, then the main menu.
    void EndPanelClaimCoinButton_Func();

    void ReviveButton_Func(bool isSuperRevive);
    // Opens the upgrade panel on page i, switches it to page i, or closes it when page
    // i is the one shown.
    void MainPanelTurnOn(int i);
    void SoundMute(bool isMute);
    void MusicMute(bool isMute);
    void MainMenuButton_Func();

    // Gestures: open on the first page, or close; nothing over a control.
    void MainPanelSwipeTurnOn();
    void MainPanelSwipeTurnOff();

    int MainPanelButtonIndex() const { return _mainPanelButtonIndex; }
    bool IsRevive() const { return _isRevive; }
    // Game seconds the tower stood this run, over all its lives.
    float TimeSurvived() const { return _timeSurvived; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct ButtonRow;
    static const std::array<ButtonRow, kUpgradeButtonCount> kButtonRows;

    void ButtonValueUpdate();
    void ButtonInteractableUpdate();
    void TowerRevive(bool isSuper, int waveIndex);
    void EndPanelTapToContinueButton_Func();
    engine::Routine GameOverPanelOpen();
    engine::Routine EndPanelOpen();

    void WireToggles();
    void WireControls();
    void ReviveChosen(bool isSuperRevive);
    void GiveUp();
    void SuperReviveWithAd();
    void ClaimWithAd();
    void RefreshAdControls();
    void EndPanelOpened();
    void PayCoinsAndLeave(float multiplier);
    void ShowPage(int page);
    bool TutorialComplete() const;
    void RefreshNumbers();
    void RefreshBoss();

    engine::Ref<InGameData> _data;
    engine::Ref<DontDestroyAudio> _audioController;
    bool _isRevive = false;
    int _mainPanelButtonIndex = 0;

    // What the labels show, so each is written only when its number changes.
    struct Shown {
        int wave = -1;
        int health = -1;
        float targetHealth = -1.0f;
        float mana = -1.0f;
        float targetMana = -1.0f;
        int exp = -1;
        int coin = -1;
        int boss = -1;  // -1 before the first frame, else 0 or 1
    };
    Shown _shown;
    // Each button's price, and the level counter it was computed for.
    std::array<int, kUpgradeButtonCount> _prices{};
    std::array<int, kUpgradeButtonCount> _priceLevels{};
    float _timeSurvived = 0.0f;
    bool _coinsPaid = false;
    bool _endPanelFilled = false;
    bool _awaitingReviveAd = false;
    bool _isDuplicate = false;
};

}  // namespace quadrant
