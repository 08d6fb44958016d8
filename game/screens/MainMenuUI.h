#pragma once
// The screen of the main menu: the player's lasting coins, the fourteen permanent
// upgrades on sale with each one's value and price, the badge with the number of
// upgrades the coins cover now, the sound and music toggles, the start of a run, and
// the place where the skill collection puts its information popup.
//
// Values, prices and purchases belong to DataManager and the persistent GameData; the
// screen shows them, decides which upgrade buttons can be pressed and forwards the
// clicks. Its labels are rebuilt at start-up and after every purchase (the data
// manager's OnDataUpdate, to which the screen stays subscribed for as long as it
// lives); the coins, the buttons' interactability and the badge follow every frame.
//
// Besides what any such screen holds, this one switches between three pages with
// toggles along the bottom (the main page with PLAY, the talent page with the upgrades,
// the skill page), shows each upgrade's level, pops the coin counter when the coins
// change and gives a purchase its sound and a short pulse of the bought button.
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/Toggle.h"
#include "game/core/StaticInstance.h"
#include "game/screens/UIButton.h"

namespace quadrant {

class DataManager;
class DontDestroyAudio;

class MainMenuUI : public StaticInstance<MainMenuUI> {
public:
    static constexpr int kUpgradeButtonCount = 14;
    // The pages, as the page switch numbers its looks.
    static constexpr int kMainPage = 0;
    static constexpr int kTalentPage = 1;
    static constexpr int kSkillPage = 2;
    static constexpr int kPageCount = 3;

    // Set in the scene.
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Button> _startButton;
    // The buttons the badge counts.
    std::vector<engine::Ref<engine::Button>> _allLevelButton;
    engine::Ref<engine::Object> _levelButtonNotifyObject;
    engine::Ref<engine::Text> _levelButtonNotifyText;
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
    engine::Ref<UIButton> ExperiencePerEnemyButton;
    engine::Ref<UIButton> ExperiencePerWaveButton;
    engine::Ref<UIButton> CoinPerEnemyButton;
    engine::Ref<UIButton> CoinPerWaveButton;
    // The skill collection makes its information popup from this template under this
    // parent, keeping the template's own placement.
    engine::Template SkillInfoUITemplate;
    engine::Ref<engine::Object> SkillInfoUIParentTransform;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> MusicToggle;

    // The menu's own pieces, also set in the scene: the coin counter's pop, each
    // upgrade's level label (in family order), the pages with their toggles (one per
    // page, in page order) and the best wave reached so far.
    engine::Ref<engine::TextAnimation> CoinTextAnimation;
    std::array<engine::Ref<engine::Text>, kUpgradeButtonCount> _levelTexts;
    engine::Ref<engine::Switch> _pages;
    std::array<engine::Ref<engine::Toggle>, kPageCount> _pageToggles;
    engine::Ref<engine::Text> _bestWaveText;

    // The mute switches the toggles drive: off mutes.
    void SoundMute(bool isMute);
    void MusicMute(bool isMute);

    // Shows one page and marks its toggle, the others' toggles unmarked.
    void ShowPage(int page);
    int Page() const { return _page; }

    // How many of the counted buttons are interactable now.
    int GetLevelButtonInteractableCount() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct ButtonRow;
    static const std::array<ButtonRow, kUpgradeButtonCount> kButtonRows;

    void StartGameScene();
    void UpdateData();
    void UpdateData(DataManager& sender);
    void ButtonInteractableUpdate();
    void WireToggles();
    void WirePages();
    void Buy(std::size_t row);
    void Pulse(engine::Button& button);
    bool TutorialComplete() const;

    engine::Ref<DataManager> _dataManager;
    engine::Ref<DontDestroyAudio> _audioController;
    int _page = kMainPage;
    int _shownCoin = -1;
    engine::Tween _pulse;
    engine::Ref<engine::Button> _pulsed;
};

}  // namespace quadrant
