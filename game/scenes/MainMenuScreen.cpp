#include "game/scenes/MainMenuScreen.h"

#include <initializer_list>
#include <string>

#include "engine/ui/Switch.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnchor.h"
#include "game/audio/ButtonSoundHandler.h"
#include "game/scenes/SkillPage.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/GameIcons.h"
#include "game/screens/MainMenuUI.h"
#include "game/services/AdsToggle.h"
#include "game/skills/SkillEquipController.h"

namespace quadrant {
namespace {

using engine::Object;
using engine::UiAnchor;
using ui::Icon;
using ui::Label;
using Palette = ui::Palette;
using Sound = SoundManager::Sound;

// Disabled controls turn grey but stay opaque, so their labels still read.
const glm::vec4 kDisabledTint{0.72f, 0.72f, 0.72f, 1.0f};
// The badge: a red deep enough for white figures on it.
const glm::vec4 kBadge{0.80f, 0.10f, 0.16f, 1.0f};
// The marked page toggle's fill.
const glm::vec4 kSelected{0.22f, 0.30f, 0.46f, 1.0f};
// The level under a value: quieter than the value, still clear on a greyed button.
const glm::vec4 kLevelInk{0.78f, 0.83f, 0.92f, 1.0f};
const glm::vec4 kNavBar{0.05f, 0.06f, 0.11f, 0.96f};

// The bottom row of page toggles, and the talent panel between the top row and it.
constexpr float kNavHeight = 148.0f;
constexpr float kTalentTop = 124.0f;
constexpr float kTalentWidth = 700.0f;

// The click sound of a button, or of a toggle turning on (and, with `both`, off).
void ClickSound(Object& control, bool isToggle, Sound sound = Sound::ButtonOnClick,
                bool both = false) {
    auto& on = control.AddComponent<ButtonSoundHandler>();
    on.sound = sound;
    on._isToogle = isToggle;
    on._isOnSound = true;
    if (!both)
        return;
    auto& off = control.AddComponent<ButtonSoundHandler>();
    off.sound = sound;
    off._isToogle = true;
    off._isOnSound = false;
}

// The player's lasting coins, popping when they change.
void BuildCoinCounter(Object& canvas, MainMenuUI& screen) {
    auto& panel = ui::MakePanel(canvas, "CoinPanel", Palette::Panel, 40.0f);
    panel.Place(UiAnchor::TopLeft, {20, 24}, {250, 88});
    Object& p = panel.GetObject();
    Icon(p, "CoinIcon", GameIcon::Coin, UiAnchor::Left, {16, 0}, 56.0f);
    engine::Text& coins = Label(p, "CoinText", "0", 42.0f, Palette::Gold, UiAnchor::Left, {84, 0},
                                {156, 60}, true, engine::TextAlign::Left);
    screen.coinText = engine::Ref<engine::Text>(coins);
    screen.CoinTextAnimation = engine::Ref<engine::TextAnimation>(
        coins.GetObject().AddComponent<engine::TextAnimation>(engine::TextAnimationPreset::Punch));
}

// A square toggle of the top row, with its click sound both ways; its looks are the
// caller's.
engine::Toggle& SquareToggle(Object& canvas, const std::string& name, float x) {
    Object& o = ui::MakeChild(canvas, name);
    auto& toggle = o.AddComponent<engine::Toggle>(true);
    toggle.color = Palette::PanelLight;
    toggle.cornerRadius = 26.0f;
    toggle.disabledTint = kDisabledTint;
    toggle.Place(UiAnchor::TopRight, {x, 24}, {88, 88});
    ClickSound(o, true, Sound::ButtonOnClick, true);
    return toggle;
}

// A square toggle that shows one icon while on and another while off.
engine::Toggle& IconToggle(Object& canvas, const std::string& name, GameIcon on, GameIcon off,
                           float x) {
    engine::Toggle& toggle = SquareToggle(canvas, name, x);
    Object& o = toggle.GetObject();
    engine::Image& onIcon =
        Icon(o, name + "On", on, UiAnchor::Center, {0, 0}, 50.0f, Palette::Text);
    engine::Image& offIcon =
        Icon(o, name + "Off", off, UiAnchor::Center, {0, 0}, 50.0f, Palette::Muted);
    toggle.SetLooks(&onIcon.GetObject(), &offIcon.GetObject());
    return toggle;
}

// The ads switch: the word ADS while ads are on, crossed out while they are off.
void BuildAdsToggle(Object& canvas, float x) {
    engine::Toggle& toggle = SquareToggle(canvas, "AdsToggle", x);
    Object& o = toggle.GetObject();
    engine::Text& on = Label(o, "AdsToggleOn", "ADS", 26.0f, Palette::Text, UiAnchor::Center,
                             {0, 0}, {80, 40}, true);
    engine::Text& off = Label(o, "AdsToggleOff", "ADS", 26.0f, Palette::Text, UiAnchor::Center,
                              {0, 0}, {80, 40}, true);
    Icon(off.GetObject(), "AdsToggleOffCross", GameIcon::Cross, UiAnchor::Center, {0, 0}, 60.0f,
         Palette::Danger);
    toggle.SetLooks(&on.GetObject(), &off.GetObject());
    o.AddComponent<AdsToggle>();
}

void BuildTopRow(Object& canvas, MainMenuUI& screen) {
    BuildCoinCounter(canvas, screen);
    screen.SoundToggle = engine::Ref<engine::Toggle>(
        IconToggle(canvas, "SoundToggle", GameIcon::Speaker, GameIcon::SpeakerOff, -124.0f));
    screen.MusicToggle = engine::Ref<engine::Toggle>(
        IconToggle(canvas, "MusicToggle", GameIcon::Note, GameIcon::NoteOff, -20.0f));
    // The frame-rate display's switch, "FPS" bright while on; the display wires it.
    Object& fps = ui::MakeChild(canvas, "FPSToggle");
    auto& fpsToggle = fps.AddComponent<engine::Toggle>(false);
    fpsToggle.color = Palette::PanelLight;
    fpsToggle.cornerRadius = 26.0f;
    fpsToggle.Place(UiAnchor::TopRight, {-228, 24}, {88, 88});
    fpsToggle.SetLooks(&Label(fps, "FPSToggleOn", "FPS", 26.0f, Palette::Good, UiAnchor::Center,
                              {0, 0}, {80, 40}, true)
                            .GetObject(),
                       &Label(fps, "FPSToggleOff", "FPS", 26.0f, Palette::Muted, UiAnchor::Center,
                              {0, 0}, {80, 40}, true)
                            .GetObject());
    ClickSound(fps, true, Sound::ButtonOnClick, true);
    BuildAdsToggle(canvas, -332.0f);
}

// The title, the best wave and PLAY; the tower of the backdrop stands between them.
Object& BuildMainPage(Object& pages, MainMenuUI& screen) {
    Object& page = ui::MakeChild(pages, "MainPage");
    Label(page, "Title", "QUADRANT", 96.0f, Palette::Accent, UiAnchor::Top, {0, 150}, {680, 120},
          true);
    Label(page, "Subtitle", "Turn the tower. Match the colours. Hold the line.", 28.0f,
          Palette::Muted, UiAnchor::Top, {0, 262}, {680, 44});
    Label(page, "BestWaveCaption", "BEST WAVE", 24.0f, Palette::Muted, UiAnchor::Top, {0, 318},
          {300, 32}, true);
    screen._bestWaveText = engine::Ref<engine::Text>(Label(
        page, "BestWaveText", "0", 44.0f, Palette::Gold, UiAnchor::Top, {0, 350}, {300, 54}, true));

    engine::Button& play = ui::MakeButton(page, "PlayButton", "PLAY", Palette::Good, 60.0f);
    play.Place(UiAnchor::Bottom, {0, -(kNavHeight + 44.0f)}, {440, 128});
    play.disabledTint = kDisabledTint;
    ClickSound(play.GetObject(), false);
    screen._startButton = engine::Ref<engine::Button>(play);
    return page;
}

// An upgrade button: the family's name, its value in large print, its level, and the
// price of the next level in coins. It starts greyed: the screen makes it pressable
// once the coins cover the price (after the guided first run).
engine::Ref<UIButton> UpgradeButton(Object& panel, const std::string& name, const char* title,
                                    glm::vec2 position, glm::vec2 size,
                                    engine::Ref<engine::Text>& levelText) {
    engine::Button& button = ui::MakeButton(panel, name, "", Palette::PanelLight, 10.0f);
    button.Place(UiAnchor::TopLeft, position, size);
    button.disabledTint = kDisabledTint;
    button.SetInteractable(false);
    Object& o = button.GetObject();
    Label(o, name + "Title", title, 20.0f, Palette::Text, UiAnchor::Top, {0, 10},
          {size.x - 12.0f, 26.0f}, true);
    engine::Text& value = Label(o, name + "Value", "", 40.0f, Palette::Text, UiAnchor::Center,
                                {0, -4}, {size.x - 12.0f, 46}, true);
    levelText = engine::Ref<engine::Text>(Label(o, name + "Level", "", 20.0f, kLevelInk,
                                                UiAnchor::BottomLeft, {14, -10}, {90, 28}, false,
                                                engine::TextAlign::Left));
    Icon(o, name + "PriceIcon", GameIcon::Coin, UiAnchor::BottomRight, {-100, -11}, 26.0f);
    engine::Text& price = Label(o, name + "Price", "", 24.0f, Palette::Gold, UiAnchor::BottomRight,
                                {-12, -8}, {86, 30}, true, engine::TextAlign::Right);
    ClickSound(o, false);
    auto& view = o.AddComponent<UIButton>();
    view._button = engine::Ref<engine::Button>(button);
    view._valueText = engine::Ref<engine::Text>(value);
    view._requiredText = engine::Ref<engine::Text>(price);
    return engine::Ref<UIButton>(view);
}

struct UpgradeSpec {
    engine::Ref<UIButton> MainMenuUI::*field;
    int family;  // the family's index, for its level label
    const char* name;
    const char* title;
};

// A group of the talent panel: its heading, then its buttons in rows of `columns`.
// Returns the height used.
float UpgradeGroup(Object& panel, MainMenuUI& screen, const char* heading, float top, int columns,
                   std::initializer_list<UpgradeSpec> buttons) {
    constexpr float kInset = 14.0f;
    constexpr float kGap = 10.0f;
    constexpr float kHeadingHeight = 40.0f;
    constexpr float kHeight = 128.0f;
    Label(panel, std::string(heading) + "Heading", heading, 24.0f, Palette::Accent,
          UiAnchor::TopLeft, {kInset + 4.0f, top}, {300, 34}, true, engine::TextAlign::Left);
    const float width = (kTalentWidth - 2.0f * kInset - kGap * static_cast<float>(columns - 1)) /
                        static_cast<float>(columns);
    int i = 0;
    for (const UpgradeSpec& b : buttons) {
        const int row = i / columns;
        const int column = i % columns;
        const glm::vec2 at{kInset + static_cast<float>(column) * (width + kGap),
                           top + kHeadingHeight + static_cast<float>(row) * (kHeight + kGap)};
        screen.*b.field = UpgradeButton(panel, b.name, b.title, at, {width, kHeight},
                                        screen._levelTexts[static_cast<std::size_t>(b.family)]);
        screen._allLevelButton.push_back(
            engine::Ref<engine::Button>((screen.*b.field)->GetButton()));
        ++i;
    }
    const int rows = (static_cast<int>(buttons.size()) + columns - 1) / columns;
    return kHeadingHeight + static_cast<float>(rows) * (kHeight + kGap) + 8.0f;
}

// The fourteen permanent upgrades in the run's three groups.
Object& BuildTalentPage(Object& pages, MainMenuUI& screen) {
    Object& page = ui::MakeChild(pages, "TalentPage");
    auto& panel = ui::MakePanel(page, "TalentPanel", Palette::Panel, 28.0f);
    Object& p = panel.GetObject();
    using M = MainMenuUI;
    float y = 14.0f;
    y +=
        UpgradeGroup(p, screen, "OFFENSE", y, 3,
                     {{&M::DamageButton, 0, "DamageButton", "DAMAGE"},
                      {&M::AttackSpeedButton, 1, "AttackSpeedButton", "ATTACK SPEED"},
                      {&M::AttackDistanceButton, 2, "AttackDistanceButton", "RANGE"},
                      {&M::HerkulMultiplierButton, 3, "HerkulMultiplierButton", "COLOUR BONUS"},
                      {&M::CriticalChanceButton, 4, "CriticalChanceButton", "CRIT CHANCE"},
                      {&M::CriticalMultiplierButton, 5, "CriticalMultiplierButton", "CRIT POWER"}});
    y +=
        UpgradeGroup(p, screen, "DEFENSE", y, 2,
                     {{&M::HealthButton, 6, "HealthButton", "HEALTH"},
                      {&M::HealthRegenerationButton, 7, "HealthRegenerationButton", "HEALTH REGEN"},
                      {&M::ManaButton, 8, "ManaButton", "MANA"},
                      {&M::ManaRegenerationButton, 9, "ManaRegenerationButton", "MANA REGEN"}});
    y += UpgradeGroup(
        p, screen, "INCOME", y, 2,
        {{&M::ExperiencePerEnemyButton, 10, "ExperiencePerEnemyButton", "EXP PER KILL"},
         {&M::ExperiencePerWaveButton, 11, "ExperiencePerWaveButton", "EXP PER WAVE"},
         {&M::CoinPerEnemyButton, 12, "CoinPerEnemyButton", "COINS PER KILL"},
         {&M::CoinPerWaveButton, 13, "CoinPerWaveButton", "COINS PER WAVE"}});
    panel.Place(UiAnchor::Top, {0, kTalentTop}, {kTalentWidth, y + 6.0f});
    return page;
}

// A toggle of the bottom row: an icon over a caption, and a brighter fill with an
// accent bar on top while its page is shown.
engine::Toggle& PageToggle(Object& bar, const std::string& name, const char* caption, GameIcon icon,
                           float x, bool on) {
    Object& o = ui::MakeChild(bar, name);
    auto& toggle = o.AddComponent<engine::Toggle>(on);
    toggle.color = Palette::PanelLight;
    toggle.cornerRadius = 24.0f;
    toggle.disabledTint = kDisabledTint;
    toggle.Place(UiAnchor::Bottom, {x, -18}, {220, 112});
    Object& marked = ui::MakeChild(o, name + "Selected");
    auto& fill =
        ui::MakeChild(marked, name + "SelectedFill").AddComponent<engine::Image>(kSelected);
    fill.cornerRadius = 24.0f;
    fill.Stretch();
    auto& mark =
        ui::MakeChild(marked, name + "SelectedMark").AddComponent<engine::Image>(Palette::Accent);
    mark.cornerRadius = 3.0f;
    mark.Place(UiAnchor::Top, {0, 6}, {120, 6});
    toggle.SetLooks(&marked, nullptr);
    Icon(o, name + "Icon", icon, UiAnchor::Top, {0, 16}, 44.0f, Palette::Text);
    Label(o, name + "Text", caption, 24.0f, Palette::Text, UiAnchor::Bottom, {0, -12}, {210, 32},
          true);
    ClickSound(o, true, Sound::MainSwich);
    return toggle;
}

// The page toggles on a bar along the whole bottom edge: talents, home, skills. The
// talent toggle carries the badge in its top-right corner.
void BuildPageToggles(Object& canvas, MainMenuUI& screen) {
    auto& bar = ui::MakePanel(canvas, "MenuNavBar", kNavBar, 0.0f);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {0.0f, kNavHeight};
    bar.anchoredPosition = {0.0f, 0.0f};
    Object& b = bar.GetObject();
    auto& toggles = screen._pageToggles;
    toggles[MainMenuUI::kTalentPage] = engine::Ref<engine::Toggle>(
        PageToggle(b, "TalentPageToggle", "TALENTS", GameIcon::ArrowUp, -232.0f, false));
    toggles[MainMenuUI::kMainPage] = engine::Ref<engine::Toggle>(
        PageToggle(b, "MainPageToggle", "HOME", GameIcon::Shield, 0.0f, true));
    toggles[MainMenuUI::kSkillPage] = engine::Ref<engine::Toggle>(
        PageToggle(b, "SkillPageToggle", "SKILLS", GameIcon::Bolt, 232.0f, false));

    Object& talent = toggles[MainMenuUI::kTalentPage]->GetObject();
    auto& badge = ui::MakeChild(talent, "LevelButtonNotify").AddComponent<engine::Image>(kBadge);
    badge.cornerRadius = 25.0f;
    badge.Place(UiAnchor::TopRight, {10, -12}, {50, 50});
    engine::Text& count =
        ui::MakeLabel(badge.GetObject(), "LevelButtonNotifyText", "0", 28.0f, Palette::Text, true);
    count.Stretch();
    badge.GetObject().SetActive(false);
    screen._levelButtonNotifyObject = engine::Ref<Object>(badge.GetObject());
    screen._levelButtonNotifyText = engine::Ref<engine::Text>(count);
}

}  // namespace

void BuildMainMenuScreen(engine::Engine& e, MainMenuUI& screen) {
    Object& canvas = ui::MakeCanvas(e, "MainMenuCanvas");
    Object& pagesObject = ui::MakeChild(canvas, "MenuPages");
    auto& pages = pagesObject.AddComponent<engine::Switch>();
    BuildMainPage(pagesObject, screen);
    BuildTalentPage(pagesObject, screen);
    // The skill collection's page, with its own overlay for the card popups and the
    // add-slot panel; the menu's popup template and parent are the collection's.
    SkillEquipController& skills = BuildSkillPage(ui::MakeChild(pagesObject, "SkillPage"));
    screen.SkillInfoUITemplate = skills.SkillInfoUITemplate;
    screen.SkillInfoUIParentTransform = skills.SkillInfoUIParentTransform;
    pages.SetState(MainMenuUI::kMainPage);
    screen._pages = engine::Ref<engine::Switch>(pages);
    BuildTopRow(canvas, screen);
    BuildPageToggles(canvas, screen);
}

}  // namespace quadrant
