#include "game/scenes/TutorialPanels.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/Window.h"
#include "game/core/GameSpeedManager.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/UIController.h"
#include "game/tutorials/TutorialManager.h"

namespace quadrant {
namespace {

using engine::Object;
using engine::UiAnchor;

// Over the run's screen (0), under its overlays (10).
constexpr int kTutorialSortOrder = 5;
const glm::vec4 kBackdrop{0.0f, 0.0f, 0.02f, 0.45f};

// Where a panel stands, clear of the control it points at on portrait and landscape
// screens alike: in the middle of the arena; just above the page buttons; above the
// open upgrade panel; or under the top panel with the speed controls.
enum class Place { Middle, AbovePages, AboveUpgrades, UnderHud };

struct PanelText {
    const char* title;
    const char* body;
    Place place;
};

// Tags 0 and 1 draw the experience star and the coin, as on the run's counters.
constexpr PanelText kPanels[TutorialManager::kPanelCount] = {
    {"WELCOME TO QUADRANT",
     "Enemies march on your tower from all four sides. Its four turrets aim and shoot by "
     "themselves; your part is to make every shot count.",
     Place::Middle},
    {"TAP TO TURN",
     "Tap the field to turn the tower a quarter turn. A turret facing a side of its own "
     "colour hits harder, and its kills pay a coin.",
     Place::Middle},
    {"EXPERIENCE",
     "Kills and waves earn experience <sprite=0>, which buys upgrades during the run. "
     "Coins <sprite=1> are yours to keep for the main menu.",
     Place::Middle},
    {"UPGRADES", "You have the experience for two upgrades. Open the OFFENSE page below.",
     Place::AbovePages},
    {"DAMAGE",
     "Buy DAMAGE: every turret hits harder. The price in experience stands under the value.",
     Place::AboveUpgrades},
    {"ATTACK SPEED", "Now buy ATTACK SPEED: the turrets shoot more often.", Place::AboveUpgrades},
    {"DEFENSE",
     "The DEFENSE page keeps the tower standing: health, mana and how fast they come back. "
     "Open it below.",
     Place::AboveUpgrades},
    {"INCOME",
     "The INCOME page raises the experience and the coins every kill and wave pay. Open it "
     "below.",
     Place::AboveUpgrades},
    {"GAME SPEED",
     "Press + above to play faster, up to twice the speed; - slows down again. The arena is "
     "yours: hold it!",
     Place::UnderHud},
};

void PlacePanel(engine::Widget& panel, Place place) {
    switch (place) {
        case Place::Middle:
            panel.Place(UiAnchor::Center, {0, -40}, kTutorialPanelSize);
            break;
        case Place::AbovePages:
            panel.Place(UiAnchor::Bottom, {0, -130}, kTutorialPanelSize);
            break;
        case Place::AboveUpgrades:
            panel.Place(UiAnchor::Bottom, {0, -440}, kTutorialPanelSize);
            break;
        case Place::UnderHud:
            panel.Place(UiAnchor::Top, {0, 320}, kTutorialPanelSize);
            break;
    }
}

// A card with an accent stripe, its title and its text; switched off until its step.
Object& MakePanel(Object& canvas, int index) {
    const PanelText& t = kPanels[index];
    const std::string name = "TutorialPanel" + std::to_string(index);
    engine::Image& panel = ui::MakePanel(canvas, name, kTutorialPanelColor, 24.0f);
    panel.raycastTarget = false;  // taps go on to the field and the controls
    PlacePanel(panel, t.place);
    Object& o = panel.GetObject();
    o.AddComponent<engine::Window>();

    auto& stripe =
        ui::MakeChild(o, name + "Stripe").AddComponent<engine::Image>(ui::Palette::Accent);
    stripe.Place(UiAnchor::TopLeft, {18, 24}, {6, kTutorialPanelSize.y - 48});
    stripe.cornerRadius = 3.0f;

    engine::Text& title =
        ui::MakeLabel(o, name + "Title", t.title, 34.0f, ui::Palette::Accent, true);
    title.Place(UiAnchor::TopLeft, {40, 20}, {576, 44});
    title.align = engine::TextAlign::Left;
    engine::Text& body = ui::MakeLabel(o, name + "Text", t.body, 27.0f, ui::Palette::Text);
    body.Place(UiAnchor::TopLeft, {40, 72}, {576, 140});
    body.align = engine::TextAlign::Left;
    body.wrap = true;

    o.SetActive(false);
    return o;
}

engine::Button* ButtonOf(const engine::Ref<UIButton>& view) {
    return view ? view->GetButton() : nullptr;
}

// Every button of the run's screen that the guide leads to, or that the player should
// leave alone until then: the upgrades, the page buttons and the speed controls. The
// corner menu, the sound toggles and the overlays' controls stay free.
std::vector<engine::Ref<engine::Button>> LockedButtons(const UIController& screen,
                                                       const GameSpeedManager& speed) {
    std::vector<engine::Ref<engine::Button>> all;
    for (engine::Button* b :
         {ButtonOf(screen.DamageButton), ButtonOf(screen.AttackSpeedButton),
          ButtonOf(screen.AttackDistanceButton), ButtonOf(screen.HerkulMultiplierButton),
          ButtonOf(screen.CriticalChanceButton), ButtonOf(screen.CriticalMultiplierButton),
          ButtonOf(screen.HealthButton), ButtonOf(screen.HealthRegenerationButton),
          ButtonOf(screen.ManaButton), ButtonOf(screen.ManaRegenerationButton),
          ButtonOf(screen.ExperiencePerEnemyButton), ButtonOf(screen.ExperiencePerWaveButton),
          ButtonOf(screen.CoinPerEnemyButton), ButtonOf(screen.CoinPerWaveButton),
          screen.OffensivePageButton.Get(), screen.DefensivePageButton.Get(),
          screen.IncomePageButton.Get(), speed._timeScaleIncreaseButton.Get(),
          speed._timeScaleDecreaseButton.Get()}) {
        if (b)
            all.emplace_back(b);
    }
    return all;
}

template <class T>
T* FindComponent(engine::Engine& e, const char* objectName) {
    Object* o = e.Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void BuildTutorialPanels(engine::Engine& e) {
    Object& canvas = ui::MakeCanvas(e, "TutorialPanelCanvas", kTutorialSortOrder);
    canvas.GetComponent<engine::Canvas>()->referenceResolution = kTutorialReference;
    auto& tutorial = e.CreateObject("TutorialManager").AddComponent<TutorialManager>();

    engine::Image& backdrop = ui::MakePanel(canvas, "TutorialBackground", kBackdrop, 0.0f);
    backdrop.raycastTarget = false;
    backdrop.Stretch();
    backdrop.GetObject().SetActive(false);
    tutorial._bg = engine::Ref<Object>(backdrop.GetObject());
    for (int i = 0; i < TutorialManager::kPanelCount; ++i)
        tutorial._tutorialPanelArray[static_cast<std::size_t>(i)] =
            engine::Ref<Object>(MakePanel(canvas, i));

    const UIController* screen = FindComponent<UIController>(e, "UIController");
    const GameSpeedManager* speed = FindComponent<GameSpeedManager>(e, "GameSpeedManager");
    if (!screen || !speed)
        return;  // a scene without the run's screen: the panels alone
    tutorial._offensiveButton = screen->OffensivePageButton;
    tutorial._defensiveButton = screen->DefensivePageButton;
    tutorial._IncomeButton = screen->IncomePageButton;
    tutorial._damageButton = engine::Ref<engine::Button>(ButtonOf(screen->DamageButton));
    tutorial._attackSpeedButton = engine::Ref<engine::Button>(ButtonOf(screen->AttackSpeedButton));
    tutorial._SpeedIncreaseButton = speed->_timeScaleIncreaseButton;
    if (speed->_pauseButton)
        tutorial._pauseButonObject = engine::Ref<Object>(speed->_pauseButton->GetObject());
    if (speed->_timeScaleIncreaseButton)
        tutorial._gameSpeedObject =
            engine::Ref<Object>(speed->_timeScaleIncreaseButton->GetObject().Parent());
    tutorial._allButton = LockedButtons(*screen, *speed);
}

}  // namespace quadrant
