#include "game/scenes/MenuTutorialPanels.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/Window.h"
#include "game/audio/ButtonSoundHandler.h"
#include "game/scenes/TutorialPanels.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/MainMenuUI.h"
#include "game/tutorials/MenuTutorialGuide.h"
#include "game/tutorials/TutorialMainMenuController.h"

namespace quadrant {
namespace {

using engine::Object;
using engine::UiAnchor;

// Over the menu (0) and the skill page's popups (20).
constexpr int kMenuTutorialSortOrder = 30;

// Where a panel stands, clear of the control it points at, in the menu canvas's units
// (the same on an upright and on a lying screen): just above the page toggles; over
// the defense and income groups of the talent page, under the damage button; over the
// slot row of the skill page, above the cards; at the foot of the card's popup, under
// its close button.
enum class Place { AboveToggles, UnderDamage, OverSlots, UnderPopup, OverLowerCards };

struct PanelText {
    const char* title;
    const char* body;
    Place place;
    const char* next;  // the NEXT button's name, for a step no menu control ends
};

// Tag 1 draws the coin, as on the menu's counter.
constexpr PanelText kPanels[TutorialMainMenuController::kPanelCount] = {
    {"TALENTS",
     "The coins of your runs buy lasting upgrades, the talents. Open the TALENTS page below.",
     Place::AboveToggles, nullptr},
    {"DAMAGE",
     "Buy a level of DAMAGE: the turrets of every run hit harder. Its price in coins <sprite=1> "
     "is on the button.",
     Place::UnderDamage, nullptr},
    {"LASTING LEVELS",
     "A talent stays bought: its level counts in every run from now on, and the next level "
     "costs a little more.",
     Place::UnderDamage, "PermanentNextButton"},
    {"SKILLS", "Skill cards give a run special attacks paid with mana. Open the SKILLS page below.",
     Place::AboveToggles, nullptr},
    {"SKILL CARDS", "Here is your collection. Tap the first card to select it.", Place::OverSlots,
     nullptr},
    {"CARD INFO", "Press INFO on the card to read what it does.", Place::OverSlots, nullptr},
    {"THE CARD",
     "What the card does in a run, its rarity and the mana it costs each time it fires.",
     Place::UnderPopup, "CardInfoNextButton"},
    {"CLOSE", "Close the card with the cross at its top right.", Place::UnderPopup, nullptr},
    {"EQUIP", "Press Equip: the card takes your free slot, and its skill comes into every run.",
     Place::OverSlots, nullptr},
    {"READY", "More slots are for sale on this page. Go back HOME and press PLAY: good luck!",
     Place::OverLowerCards, nullptr},
};

void PlacePanel(engine::Widget& panel, Place place, glm::vec2 size) {
    switch (place) {
        case Place::AboveToggles:
            panel.Place(UiAnchor::Bottom, {0, -170}, size);
            break;
        case Place::UnderDamage:
            panel.Place(UiAnchor::Top, {0, 470}, size);
            break;
        case Place::OverSlots:
            panel.Place(UiAnchor::Top, {0, 230}, size);
            break;
        case Place::UnderPopup:
            panel.Place(UiAnchor::Bottom, {0, -16}, size);
            break;
        case Place::OverLowerCards:
            panel.Place(UiAnchor::Bottom, {0, -146}, size);
            break;
    }
}

// A card with an accent stripe, its title, its text and, for a step without a menu
// control, a NEXT button; switched off until its step.
Object& MakePanel(Object& canvas, int index, engine::Ref<engine::Button>& next) {
    const PanelText& t = kPanels[index];
    const glm::vec2 size = t.next ? kMenuTutorialNextPanelSize : kMenuTutorialPanelSize;
    const std::string name = "MenuTutorialPanel" + std::to_string(index);
    // An accent rim around the face: the menu's pages and cards are of the same night
    // blue as the face, and the panel must stand out over them.
    engine::Image& panel = ui::MakePanel(canvas, name, ui::Palette::Accent, 24.0f);
    panel.raycastTarget = false;  // taps go on to the menu's controls
    PlacePanel(panel, t.place, size);
    Object& o = panel.GetObject();
    o.AddComponent<engine::Window>();
    auto& face = ui::MakeChild(o, name + "Face").AddComponent<engine::Image>(kTutorialPanelColor);
    face.Stretch(kMenuTutorialPanelRim, kMenuTutorialPanelRim, kMenuTutorialPanelRim,
                 kMenuTutorialPanelRim);
    face.cornerRadius = 24.0f - kMenuTutorialPanelRim;

    auto& stripe =
        ui::MakeChild(o, name + "Stripe").AddComponent<engine::Image>(ui::Palette::Accent);
    stripe.Place(UiAnchor::TopLeft, {18, 24}, {6, size.y - 48});
    stripe.cornerRadius = 3.0f;

    ui::Label(o, name + "Title", t.title, 36.0f, ui::Palette::Accent, UiAnchor::TopLeft, {40, 20},
              {610, 46}, true, engine::TextAlign::Left);
    engine::Text& body =
        ui::Label(o, name + "Text", t.body, 29.0f, ui::Palette::Text, UiAnchor::TopLeft, {40, 74},
                  {610, t.next ? 130.0f : 160.0f}, false, engine::TextAlign::Left);
    body.wrap = true;

    if (t.next) {
        engine::Button& button = ui::MakeButton(o, t.next, "NEXT", ui::Palette::Good, 32.0f);
        button.Place(UiAnchor::BottomRight, {-24, -20}, {200, 72});
        button.GetObject().AddComponent<ButtonSoundHandler>();
        next = engine::Ref<engine::Button>(button);
    }

    o.SetActive(false);
    return o;
}

engine::Button* ButtonOf(const engine::Ref<UIButton>& view) {
    return view ? view->GetButton() : nullptr;
}

// What the visit locks while it runs: the fourteen upgrades and the three page
// toggles. The sound toggles stay free.
std::vector<engine::Ref<engine::Selectable>> LockedControls(const MainMenuUI& screen) {
    using M = MainMenuUI;
    std::vector<engine::Ref<engine::Selectable>> all;
    for (const engine::Ref<UIButton> M::*field :
         {&M::DamageButton, &M::AttackSpeedButton, &M::AttackDistanceButton,
          &M::HerkulMultiplierButton, &M::CriticalChanceButton, &M::CriticalMultiplierButton,
          &M::HealthButton, &M::HealthRegenerationButton, &M::ManaButton,
          &M::ManaRegenerationButton, &M::ExperiencePerEnemyButton, &M::ExperiencePerWaveButton,
          &M::CoinPerEnemyButton, &M::CoinPerWaveButton}) {
        if (engine::Button* button = ButtonOf(screen.*field))
            all.emplace_back(button);
    }
    for (const auto& toggle : screen._pageToggles) {
        if (toggle)
            all.emplace_back(toggle.Get());
    }
    return all;
}

}  // namespace

void BuildMenuTutorialPanels(engine::Engine& e, MainMenuUI& screen) {
    Object& canvas = ui::MakeCanvas(e, "MenuTutorialCanvas", kMenuTutorialSortOrder);
    auto& controller =
        e.CreateObject("TutorialMainMenuController").AddComponent<TutorialMainMenuController>();
    auto& guide = e.CreateObject("MenuTutorialGuide").AddComponent<MenuTutorialGuide>();
    guide._controller = engine::Ref<TutorialMainMenuController>(controller);
    for (int i = 0; i < TutorialMainMenuController::kPanelCount; ++i) {
        engine::Ref<engine::Button> next;
        controller._tutorialPanelArray[static_cast<std::size_t>(i)] =
            engine::Ref<Object>(MakePanel(canvas, i, next));
        if (i == 2)
            guide._permanentNextButton = next;
        if (i == 6)
            guide._cardInfoNextButton = next;
    }
    controller._talentButton = screen._pageToggles[MainMenuUI::kTalentPage];
    controller._skillButton = screen._pageToggles[MainMenuUI::kSkillPage];
    controller._mainButton = screen._pageToggles[MainMenuUI::kMainPage];
    controller._damageButton = engine::Ref<engine::Button>(ButtonOf(screen.DamageButton));
    if (screen._startButton)
        controller._startButton = engine::Ref<Object>(screen._startButton->GetObject());
    controller._allButtons = LockedControls(screen);
}

}  // namespace quadrant
