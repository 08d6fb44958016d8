/*
 * Builds the widgets of a run's screen and wires them to the components that drive them.
 * BuildRunScreen creates the UIController and the GameSpeedManager first, then hands them to one
 * builder per area, and the builders store references to the widgets in their fields; the health
 * and mana bars go to the run's InGameData instead. One canvas holds the play screen and a second
 * one above it the pause, game over and end overlays. Build order matters, because later pieces of
 * a canvas cover earlier ones. The upgrade panel and the overlays are left closed.
 */
#include "game/scenes/RunScreen.h"

#include <string>

#include "engine/ui/Switch.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/Window.h"
#include "game/core/GameManager.h"
#include "game/core/GameSpeedManager.h"
#include "game/progression/InGameData.h"
#include "game/scenes/SkillTemplates.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/GameIcons.h"
#include "game/screens/HealthBar.h"
#include "game/screens/ProgressBar.h"
#include "game/screens/UIController.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialAdController.h"

namespace quadrant {
namespace {

using engine::Object;
using engine::UiAnchor;
using ui::Icon;
using ui::Label;
using Palette = ui::Palette;

// Bar fills deep enough for light text over them, whatever part of the bar is filled.
const glm::vec4 kHealthFill{0.74f, 0.11f, 0.2f, 1.0f};
const glm::vec4 kManaFill{0.12f, 0.36f, 0.86f, 1.0f};
const glm::vec4 kBarBack{0.03f, 0.04f, 0.08f, 1.0f};
// The alpha of 0.74 lets about a quarter of the run show through an open overlay.
const glm::vec4 kDim{0.0f, 0.0f, 0.02f, 0.74f};
// Disabled controls turn grey but stay opaque, so their labels still read.
const glm::vec4 kDisabledTint{0.72f, 0.72f, 0.72f, 1.0f};

// The buttons here are all made through this function, which is what gives them the same disabled
// tint; the two toggles set it for themselves. Positions are offsets from the anchor with y
// growing downwards, so a control on the bottom edge needs a negative y to rise from it, and one
// on the right edge a negative x to move inwards.
engine::Button& PlaceButton(Object& parent, const std::string& name, const std::string& caption,
                            glm::vec4 color, float fontSize, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
    engine::Button& button = ui::MakeButton(parent, name, caption, color, fontSize);
    button.Place(anchor, position, size);
    button.disabledTint = kDisabledTint;
    return button;
}

// A square button that shows an icon in the caption colour.
engine::Button& IconButton(Object& parent, const std::string& name, GameIcon icon, glm::vec2 anchor,
                           glm::vec2 position, float size) {
    // The caption is empty, so the font size of 10 has no text to act on; the icon is a child of
    // its own at 55 percent of the button's side, 39.6 units on a button of 72.
    engine::Button& button =
        PlaceButton(parent, name, "", Palette::PanelLight, 10.0f, anchor, position, {size, size});
    Icon(button.GetObject(), name + "Icon", icon, UiAnchor::Center, {0, 0}, size * 0.55f,
         Palette::Text);
    return button;
}

// A bar of the run's screen with its icon on the left and its "value/maximum" text over
// it: the slider draws itself, HealthBar moves it.
HealthBar& MakeRunBar(Object& panel, const std::string& name, const std::string& textName,
                      GameIcon icon, glm::vec4 fill, float y, float height, float fontSize,
                      engine::Ref<engine::Text>& text) {
    // The icon is centred on the bar's height even where it is the taller of the two. For the
    // health bar (y 12, height 36) it starts at 12 + 0.5 * (36 - 40) = 10, and for the mana bar (y
    // 58, height 28) at 52.
    constexpr float kIconSize = 40.0f;
    Icon(panel, name + "Icon", icon, UiAnchor::TopLeft, {16.0f, y + 0.5f * (height - kIconSize)},
         kIconSize);
    engine::Slider& slider = ui::MakeBar(panel, name, fill, kBarBack);
    slider.Place(UiAnchor::TopLeft, {66.0f, y}, {596.0f, height});
    slider.cornerRadius = 0.5f * height;
    // The fill is looked up by name, as the bar's name followed by "Fill", so this depends on how
    // MakeBar names its children. If nothing is found, the bar still works but its fill keeps the
    // corners it was made with. Half the height as radius gives both the track and the fill round
    // ends.
    if (Object* fillObject = slider.GetObject().FindDescendant(name + "Fill")) {
        if (auto* fillImage = fillObject->GetComponent<engine::Image>())
            fillImage->cornerRadius = 0.5f * height;
    }
    // The label is a child of the slider and stretched over it, so it follows the bar's box. It
    // starts empty, and its reference goes out through the text parameter, because the bar and its
    // text end up in different owners.
    engine::Text& label =
        ui::MakeLabel(slider.GetObject(), textName, "", fontSize, Palette::Text, true);
    label.Stretch();
    text = engine::Ref<engine::Text>(label);
    auto& bar = slider.GetObject().AddComponent<HealthBar>();
    bar._healthSlider = engine::Ref<engine::Slider>(slider);
    return bar;
}

// The corner controls: MENU on the left; sound, music and pause on the right; the wave
// number (or the boss mark) with the wave clock in the middle.
void BuildTopRow(Object& canvas, UIController& screen, GameSpeedManager& speed) {
    // The speed manager is passed in only for the pause button; the other controls of this row
    // belong to the screen.
    engine::Button& menu = PlaceButton(canvas, "MainMenuButton", "MENU", Palette::PanelLight, 28.0f,
                                       UiAnchor::TopLeft, {20, 24}, {140, 72});
    screen._mainMenuButton = engine::Ref<engine::Button>(menu);

    Label(canvas, "WaveCaption", "WAVE", 20.0f, Palette::Muted, UiAnchor::Top, {0, 22}, {200, 24},
          true);
    screen._waveIndexText =
        engine::Ref<engine::Text>(Label(canvas, "WaveIndexText", "", 40.0f, Palette::Text,
                                        UiAnchor::Top, {0, 44}, {200, 46}, true));
    // The mark shares the wave number's place: its box of 44 from y 45 and the number's box of 46
    // from y 44 both have their middle at 67. It starts hidden so that the two don't overlap;
    // whoever shows one has to hide the other.
    engine::Image& boss =
        Icon(canvas, "BossIcon", GameIcon::Skull, UiAnchor::Top, {0, 45}, 44.0f, Palette::Danger);
    boss.GetObject().SetActive(false);
    screen._bosIcon = engine::Ref<Object>(boss.GetObject());
    engine::Slider& clock = ui::MakeBar(canvas, "WaveTimerSlider", Palette::Accent, kBarBack);
    clock.Place(UiAnchor::Top, {0, 96}, {200, 8});
    clock.cornerRadius = 4.0f;
    clock.SetRange(0.0f, 4.0f * 15.0f);  // one wave: four colour periods
    screen._waveTimerSlider = engine::Ref<engine::Slider>(clock);

    // Makes one toggle that starts switched on, with a stretched text label as its picture. The
    // engine is taken from the canvas, since this function isn't given one.
    const auto toggle = [&](const std::string& name, GameIcon on, GameIcon off, float x) {
        Object& o = ui::MakeChild(canvas, name);
        auto& t = o.AddComponent<engine::Toggle>(true);
        t.color = Palette::PanelLight;
        t.cornerRadius = 22.0f;
        t.disabledTint = kDisabledTint;
        t.Place(UiAnchor::TopRight, {x, 24}, {72, 72});
        engine::Text& label = ui::MakeLabel(o, name + "Text", "", 36.0f, Palette::Text);
        label.Stretch();
        engine::Engine& e = canvas.GetEngine();
        e.BeginBuild();  // the view takes its toggle when it is created
        // The Toggle has to be on the object before this component is added, because the view
        // looks for it there. The label and both icon texts are set before EndBuild, so the view
        // has them by the time the build closes.
        auto& view = o.AddComponent<UIToggle>();
        view._text = engine::Ref<engine::Text>(label);
        // The icon is written as a sprite tag inside ordinary text, so switching it means changing
        // a string. This label is given no sprite set of its own, so the tag carries the icon's
        // own index, unlike the wave values' label further down, which numbers its icons from 0.
        view._onText = "<sprite=" + std::to_string(IconIndex(on)) + ">";
        view._offText = "<sprite=" + std::to_string(IconIndex(off)) + ">";
        // Matches the toggle's initial on state, so the label isn't blank before the first change.
        label.SetText(view._onText);
        e.EndBuild();
        return engine::Ref<UIToggle>(view);
    };
    // The three right-hand controls are 72 wide with gaps of 10, so each stands 82 further in than
    // its neighbour: pause at -20, music at -102, sound at -184. A wider control means moving the
    // ones to its left.
    screen.SoundToggle = toggle("SoundToggle", GameIcon::Speaker, GameIcon::SpeakerOff, -184.0f);
    screen.MusicToggle = toggle("MusicToggle", GameIcon::Note, GameIcon::NoteOff, -102.0f);
    speed._pauseButton = engine::Ref<engine::Button>(
        IconButton(canvas, "PauseButton", GameIcon::Pause, UiAnchor::TopRight, {-20, 24}, 72.0f));
}

// One panel under the top row: the two bars, experience and coins, the speed controls
// and the wave's enemy values.
void BuildStatusPanel(Object& canvas, InGameData& data, UIController& screen,
                      GameSpeedManager& speed) {
    // Starts at y 112, clear of the wave clock, which ends at 96 + 8 = 104. Switching off the
    // raycast target affects the panel's own image only; the speed buttons on it are separate
    // widgets and still take presses.
    auto& panel = ui::MakePanel(canvas, "HudPanel", {0.06f, 0.08f, 0.15f, 0.88f}, 26.0f);
    panel.raycastTarget = false;  // taps on it still turn the tower
    panel.Place(UiAnchor::Top, {0.0f, 112.0f}, {680.0f, 190.0f});
    Object& p = panel.GetObject();
    // One call serves two owners: the returned bar goes to the run's data, while its text
    // reference is written straight into the screen's field. The same holds for the mana bar.
    data._healthBar =
        engine::Ref<HealthBar>(MakeRunBar(p, "HealthBar", "HealthText", GameIcon::Heart,
                                          kHealthFill, 12.0f, 36.0f, 24.0f, screen._healthText));
    data._manaBar =
        engine::Ref<HealthBar>(MakeRunBar(p, "ManaBar", "ManaText", GameIcon::Mana, kManaFill,
                                          58.0f, 28.0f, 20.0f, screen._manaText));

    // Makes an icon with a count beside it. The text is returned and its punch animation goes out
    // through the last parameter, so that the screen can set the number and start the animation
    // separately.
    const auto counter = [&](const std::string& name, GameIcon icon, float x, glm::vec4 color,
                             engine::Ref<engine::TextAnimation>& animation) {
        Icon(p, name + "Icon", icon, UiAnchor::TopLeft, {x, 100.0f}, 36.0f);
        engine::Text& label =
            Label(p, name, "0", 30.0f, color, UiAnchor::TopLeft, {x + 44.0f, 96.0f},
                  {130.0f, 44.0f}, true, engine::TextAlign::Left);
        // Moving the pivot from the top to the middle would shift the label up by half its height
        // of 44, so the next line adds 22 to make up for it. The middle then lies at 96 + 22 =
        // 118, level with the icon's middle at 100 + 18. A change of the label's height needs the
        // same change here.
        label.pivot = {0.0f, 0.5f};  // the count pops from its left edge, by its icon
        label.anchoredPosition.y += 22.0f;
        animation = engine::Ref<engine::TextAnimation>(
            label.GetObject().AddComponent<engine::TextAnimation>(
                engine::TextAnimationPreset::Punch));
        return engine::Ref<engine::Text>(label);
    };
    screen._expText =
        counter("ExpText", GameIcon::Experience, 18.0f, Palette::Text, screen.ExpTextAnimation);
    screen._coinText =
        counter("CoinText", GameIcon::Coin, 200.0f, Palette::Gold, screen.CoinTextAnimation);

    // The speed controls sit together in one object that can be hidden as a whole.
    Object& group = ui::MakeChild(p, "GameSpeed");
    // From the right edge inwards the row reads plus (16 to 64), number (70 to 110), bolt (112 to
    // 142) and minus (156 to 204). All of it must hang under the group object, or hiding the group
    // would leave pieces behind.
    speed._timeScaleDecreaseButton = engine::Ref<engine::Button>(IconButton(
        group, "SpeedDecreaseButton", GameIcon::Minus, UiAnchor::TopRight, {-156, 96}, 48.0f));
    Icon(group, "SpeedIcon", GameIcon::Bolt, UiAnchor::TopRight, {-112, 104}, 30.0f);
    speed._timeScaleIndexText =
        engine::Ref<engine::Text>(Label(group, "SpeedText", "1", 30.0f, Palette::Text,
                                        UiAnchor::TopRight, {-70, 96}, {40, 48}, true));
    speed._timeScaleIncreaseButton = engine::Ref<engine::Button>(IconButton(
        group, "SpeedIncreaseButton", GameIcon::Plus, UiAnchor::TopRight, {-16, 96}, 48.0f));

    // The sprite set below gives this label its own numbering, so texts written to it must use
    // tags 0 and 1 and not the icons' general indices.
    engine::Text& values = Label(p, "WaveValueText", "", 24.0f, Palette::Muted, UiAnchor::TopLeft,
                                 {18.0f, 150.0f}, {644.0f, 32.0f}, false, engine::TextAlign::Left);
    // Tag 0 before the enemies' health, tag 1 before their damage.
    values.SetSpriteSet({IconIndex(GameIcon::Heart), IconIndex(GameIcon::Sword)});
    screen._waveValueText = engine::Ref<engine::Text>(values);
}

// A red frame round the screen while a boss is out.
void BuildDangerGlow(Object& canvas, UIController& screen) {
    // The four strips share one parent, so the screen needs just one reference to switch the whole
    // frame on and off.
    Object& glow = ui::MakeChild(canvas, "DangerScreenGlow");
    const glm::vec4 red{1.0f, 0.12f, 0.16f, 0.55f};
    constexpr float kEdge = 14.0f;
    // Edges: anchored boxes of the edge's thickness along each side.
    const struct {
        const char* name;
        glm::vec2 min, max, size;
    } edges[] = {
        {"GlowTop", {0, 0}, {1, 0}, {0, kEdge}},
        {"GlowBottom", {0, 1}, {1, 1}, {0, kEdge}},
        {"GlowLeft", {0, 0}, {0, 1}, {kEdge, 0}},
        {"GlowRight", {1, 0}, {1, 1}, {kEdge, 0}},
    };
    for (const auto& edge : edges) {
        auto& image = ui::MakeChild(glow, edge.name).AddComponent<engine::Image>(red);
        image.SetAnchors(edge.min, edge.max);
        // The pivot equal to the lower anchor makes each strip grow inwards. For the bottom one,
        // anchored at y = 1 with its pivot at 1, the box ends at the canvas edge and reaches 14
        // units up.
        image.pivot = edge.min;
        image.sizeDelta = edge.size;
    }
    glow.SetActive(false);
    screen.DangerScreenGlow = engine::Ref<Object>(glow);
}

// An upgrade button: the family's name, its value in large print and its price in
// experience under it.
engine::Ref<UIButton> UpgradeButton(Object& page, const std::string& name, const std::string& title,
                                    glm::vec2 position, glm::vec2 size) {
    // The button is made without a caption because its texts are labels of their own. Value and
    // price start empty and are reachable afterwards only through the returned view, or by their
    // names, which all begin with the button's name.
    engine::Button& button =
        PlaceButton(page, name, "", Palette::PanelLight, 10.0f, UiAnchor::TopLeft, position, size);
    Object& o = button.GetObject();
    Label(o, name + "Title", title, 20.0f, Palette::Text, UiAnchor::Top, {0, 10},
          {size.x - 12.0f, 26.0f}, true);
    engine::Text& value = Label(o, name + "Value", "", 38.0f, Palette::Text, UiAnchor::Center,
                                {0, 2}, {size.x, 44}, true);
    Icon(o, name + "PriceIcon", GameIcon::Experience, UiAnchor::Bottom, {-30, -10}, 26.0f);
    engine::Text& price = Label(o, name + "Price", "", 24.0f, Palette::Gold, UiAnchor::Bottom,
                                {24, -8}, {90, 30}, true, engine::TextAlign::Left);
    auto& view = o.AddComponent<UIButton>();
    view._button = engine::Ref<engine::Button>(button);
    view._valueText = engine::Ref<engine::Text>(value);
    view._requiredText = engine::Ref<engine::Text>(price);
    return engine::Ref<UIButton>(view);
}

// Ties a button to the UIController field that receives it. The pointer to member lets one loop
// fill different fields, so adding an upgrade takes a row in a page's list and a field on the
// controller.
struct UpgradeSpec {
    engine::Ref<UIButton> UIController::*field;
    const char* name;
    const char* title;
};

// A page of the upgrade panel: its buttons in rows of `columns`.
Object& UpgradePage(Object& pages, UIController& screen, const std::string& name, int columns,
                    std::initializer_list<UpgradeSpec> buttons) {
    Object& page = ui::MakeChild(pages, name);
    constexpr float kPanelWidth = 700.0f;
    constexpr float kGap = 12.0f;
    constexpr float kHeight = 132.0f;
    // Two margins of 14 and the gaps between columns come off the panel's width, and the rest is
    // shared equally. Three columns give (700 - 28 - 24) / 3 = 216, two give (700 - 28 - 12) / 2 =
    // 330. The 700 repeats the width set in BuildUpgradePanel, so the two must change together.
    const float width = (kPanelWidth - 2.0f * 14.0f - kGap * static_cast<float>(columns - 1)) /
                        static_cast<float>(columns);
    int i = 0;
    for (const UpgradeSpec& b : buttons) {
        // Buttons fill the rows from left to right in list order. With three columns, index 4
        // lands in row 1, column 1, at x = 14 + 228 = 242 and y = 14 + 144 = 158. Two rows need 14
        // + 132 + 12 + 132 + 14 = 304, exactly the panel's height, so a third row would run out of
        // it.
        const int row = i / columns;
        const int column = i % columns;
        const glm::vec2 at{14.0f + static_cast<float>(column) * (width + kGap),
                           14.0f + static_cast<float>(row) * (kHeight + kGap)};
        screen.*b.field = UpgradeButton(page, b.name, b.title, at, {width, kHeight});
        ++i;
    }
    return page;
}

// The page buttons along the bottom edge with the mark under the selected one, and the
// panel above them, which covers at most the lower third of a portrait screen.
void BuildUpgradePanel(Object& canvas, UIController& screen) {
    const std::pair<const char*, const char*> pages[] = {
        {"OffensivePageButton", "OFFENSE"},
        {"DefensivePageButton", "DEFENSE"},
        {"IncomePageButton", "INCOME"},
    };
    // Runs parallel to the names above: entry i of both describes the same page, so they have to
    // be reordered together.
    engine::Ref<engine::Button>* fields[] = {&screen.OffensivePageButton,
                                             &screen.DefensivePageButton, &screen.IncomePageButton};
    Object& marks = ui::MakeChild(canvas, "LevelPanelButtonSwitch");
    auto& marksSwitch = marks.AddComponent<engine::Switch>();
    for (int i = 0; i < 3; ++i) {
        // Buttons of 216 with gaps of 12 give a step of 228, so the three stand at -228, 0 and 228
        // around the middle.
        const float x = -228.0f + 228.0f * static_cast<float>(i);
        *fields[i] = engine::Ref<engine::Button>(
            PlaceButton(canvas, pages[i].first, pages[i].second, Palette::PanelLight, 28.0f,
                        UiAnchor::Bottom, {x, -28}, {216, 84}));
        auto& mark = ui::MakeChild(marks, std::string(pages[i].first) + "Mark")
                         .AddComponent<engine::Image>(Palette::Accent);
        // Measured up from the bottom edge, the mark takes 14 to 22, its button 28 to 112, and the
        // panel starts at 124, so none of them overlap.
        mark.Place(UiAnchor::Bottom, {x, -14}, {176, 8});
        mark.cornerRadius = 4.0f;
    }
    // A switch's states follow the order of its children. This empty child must therefore come
    // after the three marks, and a new page would have to be added before it, with kNoPageSelected
    // moved on by one.
    ui::MakeChild(marks, "NoPageMark");  // state 3: no page selected
    marksSwitch.SetState(UIController::kNoPageSelected);
    screen.LevelPanelButtonSwitch = engine::Ref<engine::Switch>(marksSwitch);

    auto& panel = ui::MakePanel(canvas, "UpgradePanel", Palette::Panel, 24.0f);
    panel.Place(UiAnchor::Bottom, {0, -124}, {700, 304});
    Object& window = panel.GetObject();
    screen.MainPanelWindow = engine::Ref<engine::Window>(window.AddComponent<engine::Window>());
    Object& pagesObject = ui::MakeChild(window, "UpgradePages");
    // The pages are built in the same order as the marks (offense 0, defense 1, income 2), so one
    // page number fits both switches.
    auto& pagesSwitch = pagesObject.AddComponent<engine::Switch>();
    using C = UIController;
    UpgradePage(pagesObject, screen, "OffensivePage", 3,
                {{&C::DamageButton, "DamageButton", "DAMAGE"},
                 {&C::AttackSpeedButton, "AttackSpeedButton", "ATTACK SPEED"},
                 {&C::AttackDistanceButton, "AttackDistanceButton", "RANGE"},
                 {&C::HerkulMultiplierButton, "HerkulMultiplierButton", "COLOUR BONUS"},
                 {&C::CriticalChanceButton, "CriticalChanceButton", "CRIT CHANCE"},
                 {&C::CriticalMultiplierButton, "CriticalMultiplierButton", "CRIT POWER"}});
    UpgradePage(pagesObject, screen, "DefensivePage", 2,
                {{&C::HealthButton, "HealthButton", "HEALTH"},
                 {&C::HealthRegenerationButton, "HealthRegenerationButton", "HEALTH REGEN"},
                 {&C::ManaButton, "ManaButton", "MANA"},
                 {&C::ManaRegenerationButton, "ManaRegenerationButton", "MANA REGEN"}});
    UpgradePage(pagesObject, screen, "IncomePage", 2,
                {{&C::ExperiencePerEnemyButton, "ExperiencePerEnemyButton", "EXP PER KILL"},
                 {&C::ExperiencePerWaveButton, "ExperiencePerWaveButton", "EXP PER WAVE"},
                 {&C::CoinPerEnemyButton, "CoinPerEnemyButton", "COINS PER KILL"},
                 {&C::CoinPerWaveButton, "CoinPerWaveButton", "COINS PER WAVE"}});
    // Offense is the page chosen at the start although no mark is lit, since the panel itself is
    // closed in the last line.
    pagesSwitch.SetState(0);
    screen._upgradePages = engine::Ref<engine::Switch>(pagesSwitch);
    window.SetActive(false);
}

// A full-screen overlay that dims the run and takes every tap, with a card in its
// middle; it opens and closes as a window and starts closed.
Object& Overlay(Object& canvas, const std::string& name, glm::vec2 cardSize,
                engine::Ref<engine::Window>& window) {
    // The window component sits on the dimming layer, so opening or closing it takes the card
    // along. Callers get the card back to put their content on, and the window reference goes out
    // through the last parameter into the field of whoever controls the overlay.
    auto& dim = ui::MakePanel(canvas, name, kDim, 0.0f);
    dim.Stretch();
    window = engine::Ref<engine::Window>(dim.GetObject().AddComponent<engine::Window>());
    auto& card = ui::MakePanel(dim.GetObject(), name + "Card", Palette::Panel, 28.0f);
    card.Place(UiAnchor::Center, {0, 0}, cardSize);
    dim.GetObject().SetActive(false);
    return card.GetObject();
}

void BuildPauseOverlay(Object& canvas, GameSpeedManager& speed) {
    Object& card = Overlay(canvas, "PauseWindow", {520, 420}, speed._pauseWindow);
    Label(card, "PauseTitle", "PAUSED", 56.0f, Palette::Accent, UiAnchor::Top, {0, 40}, {480, 70},
          true);
    engine::Button& resume = PlaceButton(card, "ResumeButton", "RESUME", Palette::Good, 40.0f,
                                         UiAnchor::Top, {0, 150}, {380, 96});
    // The handler keeps a checked reference rather than a plain one, so a press does nothing if
    // the manager is gone by then.
    engine::Ref<GameSpeedManager> manager(speed);
    resume.OnClick.Subscribe(resume, [manager] {
        if (manager)
            manager->ResumeGameButton_Func();
    });
    engine::Button& menu = PlaceButton(card, "PauseMenuButton", "MENU", Palette::PanelLight, 36.0f,
                                       UiAnchor::Top, {0, 272}, {380, 96});
    // The game manager is looked up at the moment of the press, not while building, so it doesn't
    // have to exist when the screen is made.
    menu.OnClick.Subscribe(menu, [] {
        if (GameManager::Instance)
            GameManager::Instance->MainMenuButton_Func();
    });
}

// A button with a caption and, under it, a second line (the experience a revive gives).
engine::Button& TwoLineButton(Object& card, const std::string& name, const std::string& caption,
                              glm::vec4 color, float y, engine::Ref<engine::Text>& second) {
    engine::Button& button =
        PlaceButton(card, name, "", color, 10.0f, UiAnchor::Top, {0, y}, {460, 104});
    // The ink is derived from the button's own colour, so both lines stay matched to it if the
    // colour changes.
    const glm::vec4 ink = ui::TextOn(color);
    Label(button.GetObject(), name + "Caption", caption, 36.0f, ink, UiAnchor::Top, {0, 12},
          {440, 46}, true);
    second = engine::Ref<engine::Text>(
        Label(button.GetObject(), name + "Exp", "", 26.0f, ink, UiAnchor::Top, {0, 60}, {440, 34}));
    return button;
}

void BuildGameOverPanel(Object& canvas, UIController& screen) {
    Object& card = Overlay(canvas, "GameOverPanel", {560, 640}, screen.GameOverPanelWindow);
    Label(card, "GameOverTitle", "TOWER DOWN", 52.0f, Palette::Danger, UiAnchor::Top, {0, 32},
          {520, 64}, true);
    Label(card, "GameOverHint", "Bring it back and fight on", 26.0f, Palette::Muted, UiAnchor::Top,
          {0, 98}, {520, 34});
    // The second line's reference is written into the screen's field during the call, so the
    // revive and super revive buttons each get their own text for the experience.
    screen._reviveButton =
        engine::Ref<engine::Button>(TwoLineButton(card, "ReviveButton", "REVIVE", Palette::Accent,
                                                  150.0f, screen._gameOverPanelReviveExpText));
    engine::Button& super = TwoLineButton(card, "SuperReviveButton", "SUPER REVIVE", Palette::Gold,
                                          270.0f, screen._gameOverPanelSuperReviveExpText);
    screen._superReviveButton = engine::Ref<engine::Button>(super);
    // It goes through a rewarded ad: a mark in its lower corner, clear of the caption and
    // of the experience line, says so (or why it cannot).
    screen._superReviveAdText = engine::Ref<engine::Text>(
        Label(super.GetObject(), "SuperReviveAdText", UIController::kWatchAdText, 18.0f,
              ui::TextOn(Palette::Gold), UiAnchor::BottomRight, {-16, -10}, {120, 24}, true,
              engine::TextAlign::Right));

    engine::Text& seconds = Label(card, "ReviveCountdownText", "10", 44.0f, Palette::Text,
                                  UiAnchor::Top, {0, 396}, {200, 52}, true);
    engine::Slider& countdown = ui::MakeBar(card, "ReviveCountdown", Palette::Danger, kBarBack);
    countdown.Place(UiAnchor::Top, {0, 456}, {460, 16});
    countdown.cornerRadius = 8.0f;
    // The ten is written three times: as the range, as the start value and in the label's initial
    // "10". All three have to agree, or the bar and the number would start out of step. The range
    // comes first so that the start value lies within it.
    countdown.SetRange(0.0f, 10.0f);
    countdown.SetValue(10.0f);  // the run-down starts full: ten seconds
    // The ProgressBar sits on the slider's object and is given both the slider and the seconds
    // label, so the screen needs to hold only this one component for the countdown.
    auto& progress = countdown.GetObject().AddComponent<ProgressBar>();
    progress._progressSlider = engine::Ref<engine::Slider>(countdown);
    progress._timeText = engine::Ref<engine::Text>(seconds);
    screen._progressBar = engine::Ref<ProgressBar>(progress);

    screen._giveUpButton = engine::Ref<engine::Button>(
        PlaceButton(card, "GiveUpButton", "GIVE UP", Palette::PanelLight, 32.0f, UiAnchor::Top,
                    {0, 520}, {460, 88}));
}

// A line of the end panel's report: its name on the left, the figure on the right.
engine::Ref<engine::Text> ReportLine(Object& card, const std::string& name,
                                     const std::string& caption, float y,
                                     glm::vec4 color = Palette::Text) {
    // Both boxes are centred on their x, so the caption reaches from -260 to 80 and the figure
    // from 80 to 260. They meet without overlapping and leave 20 units on each side of the card's
    // 560. A longer caption would need a narrower figure box.
    Label(card, name + "Caption", caption, 28.0f, Palette::Muted, UiAnchor::Top, {-90, y},
          {340, 40}, false, engine::TextAlign::Left);
    return engine::Ref<engine::Text>(Label(card, name, "", 34.0f, color, UiAnchor::Top, {170, y},
                                           {180, 40}, true, engine::TextAlign::Right));
}

void BuildEndPanel(Object& canvas, UIController& screen) {
    Object& card = Overlay(canvas, "EndPanel", {560, 620}, screen.EndPanelWindow);
    Label(card, "EndPanelTitle", "RUN OVER", 56.0f, Palette::Accent, UiAnchor::Top, {0, 28},
          {520, 68}, true);
    screen._endPanelWaveText = ReportLine(card, "EndPanelWaveText", "WAVE REACHED", 108.0f);
    screen._endPanelCoinText =
        ReportLine(card, "EndPanelCoinText", "COINS WON", 154.0f, Palette::Gold);
    // Lines follow each other in steps of 46; the step of 56 here sets the run's statistics apart
    // from the wave and the coins.
    screen._endPanelKillsText = ReportLine(card, "EndPanelKillsText", "ENEMIES DESTROYED", 210.0f);
    screen._endPanelTimeText = ReportLine(card, "EndPanelTimeText", "TIME SURVIVED", 256.0f);
    screen._endPanelBestWaveText = ReportLine(card, "EndPanelBestWaveText", "BEST WAVE", 302.0f);
    engine::Text& best = Label(card, "EndPanelNewBest", "NEW BEST", 30.0f, Palette::Gold,
                               UiAnchor::Top, {0, 346}, {300, 40}, true);
    best.GetObject().AddComponent<engine::TextAnimation>(engine::TextAnimationPreset::Pulse);
    // Hidden until the screen shows it. Its place from 346 to 386 stays reserved, so the claim
    // button at 396 doesn't move either way.
    best.GetObject().SetActive(false);
    screen._endPanelNewBestMark = engine::Ref<Object>(best.GetObject());

    // The claim goes through a rewarded ad, whose close pays the coins x 1.5.
    engine::Button& claim = PlaceButton(card, "EndPanelClaimButton", "", Palette::Gold, 10.0f,
                                        UiAnchor::Top, {0, 396}, {460, 92});
    const glm::vec4 ink = ui::TextOn(Palette::Gold);
    Label(claim.GetObject(), "EndPanelClaimCaption", "CLAIM x1.5", 36.0f, ink, UiAnchor::Top,
          {0, 10}, {440, 44}, true);
    screen._claimAdText = engine::Ref<engine::Text>(Label(claim.GetObject(), "EndPanelClaimAdText",
                                                          UIController::kWatchAdText, 20.0f, ink,
                                                          UiAnchor::Top, {0, 56}, {440, 26}, true));
    screen._endButtonClaimCoinButton = engine::Ref<engine::Button>(claim);
    screen._endPanelTapToContinueButton = engine::Ref<engine::Button>(
        PlaceButton(card, "EndPanelContinueButton", "CONTINUE", Palette::Good, 40.0f, UiAnchor::Top,
                    {0, 504}, {460, 96}));
}

// The run's ad slots and the interstitial's timer, on one object.
void BuildAds(engine::Engine& e, UIController& screen) {
    // Both components share the object, but only the AdsManager is handed to the screen; nothing
    // here keeps a reference to the interstitial controller.
    Object& o = e.CreateObject("AdsManager");
    auto& ads = o.AddComponent<AdsManager>();
    o.AddComponent<InterstitialAdController>();
    screen.adsManager = engine::Ref<AdsManager>(ads);
}

}  // namespace

void BuildRunScreen(engine::Engine& e, InGameData& data) {
    Object& canvas = ui::MakeCanvas(e, "GameCanvas");
    // The controller and the speed manager live on objects of their own, outside the canvases, and
    // must exist before the builders run, since those write into their fields. Their references
    // are complete only when this function returns: the pause window, for one, is set by
    // BuildPauseOverlay near the end.
    auto& screen = e.CreateObject("UIController").AddComponent<UIController>();
    auto& speed = e.CreateObject("GameSpeedManager").AddComponent<GameSpeedManager>();
    BuildAds(e, screen);
    // Built first on this canvas, so the red frame lies beneath the controls instead of covering
    // them.
    BuildDangerGlow(canvas, screen);
    BuildTopRow(canvas, screen, speed);
    BuildStatusPanel(canvas, data, screen, speed);
    BuildSkillBar(e, canvas);  // under the upgrade panel, which covers it while open
    BuildUpgradePanel(canvas, screen);
    // The overlays draw over everything of the run, the other screens' canvases too.
    Object& overlays = ui::MakeCanvas(e, "RunOverlayCanvas", 10);
    BuildPauseOverlay(overlays, speed);
    BuildGameOverPanel(overlays, screen);
    BuildEndPanel(overlays, screen);
}

}  // namespace quadrant
