/*
 * Builds the skills page: a panel for the equipped slots, a panel for the card collection, and an
 * overlay for the slot purchase panel and the skill details popup. The fixed parts are made at
 * once, while slots, cards and the popup are handed to SkillEquipController as builder functions
 * it can call for a fresh copy. A builder makes an object without a parent and, where something
 * has to change later, adds a view component and stores references to its images, texts and
 * buttons in that view's fields. Texts that depend on a card or a price start empty. Skill art is
 * registered before the builders are handed over, because cards and popup draw their stars from
 * it.
 */
#include "game/scenes/SkillPage.h"

#include <string>

#include "engine/graphics/IconSet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/Window.h"
#include "game/audio/ButtonSoundHandler.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/GameIcons.h"
#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillArt.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillEquipUI.h"
#include "game/skills/SkillHandler.h"
#include "game/skills/SkillInfoUI.h"
#include "game/skills/UISkillHandlerLocked.h"

namespace quadrant {
namespace {

using engine::Object;
using engine::UiAnchor;
using ui::Label;
using ui::Picture;
using Palette = ui::Palette;

// The inner face of slots and cards. It is opaque, so it hides the middle of whatever lies under
// it and leaves just the rim visible.
const glm::vec4 kFace{0.06f, 0.075f, 0.13f, 1.0f};
// The rim colour of the slots, reused as the background of the info and close buttons.
const glm::vec4 kSlotBack{0.16f, 0.19f, 0.28f, 1.0f};
// Alpha 0.78 lets about 22% of the page show through behind an open panel or popup.
const glm::vec4 kDim{0.0f, 0.0f, 0.02f, 0.78f};
// Per rarity: the card's glow and rim, and its equip button.
const PerCardType<glm::vec4> kGlowColors{glm::vec4(0.3f, 0.85f, 0.45f, 1.0f),
                                         glm::vec4(0.25f, 0.6f, 1.0f, 1.0f),
                                         glm::vec4(0.72f, 0.42f, 1.0f, 1.0f)};
// Keeps the same rarity order as the glow colours above, since both tables go to the same card
// view. Entry 0 is also the equip button's colour when it is built, before a rarity is known.
const PerCardType<glm::vec4> kButtonBarColors{glm::vec4(0.4f, 0.92f, 0.55f, 1.0f),
                                              glm::vec4(0.4f, 0.75f, 1.0f, 1.0f),
                                              glm::vec4(0.8f, 0.6f, 1.0f, 1.0f)};
// Used for the rarity line in the details popup. The order of entries must match the two tables
// above, or the popup would show another rarity's colour than the card.
const PerCardType<glm::vec4> kTypeTextColors{glm::vec4(0.45f, 0.95f, 0.6f, 1.0f),
                                             glm::vec4(0.45f, 0.75f, 1.0f, 1.0f),
                                             glm::vec4(0.82f, 0.62f, 1.0f, 1.0f)};
// Sets both how many star images are made and how the row is centred, so a level above 5 has no
// star of its own to light.
constexpr int kStarCount = 5;

// A rounded inner face over its parent, leaving a rim of `rim` units.
engine::Image& Face(Object& parent, float rim, float radius) {
    // Children made after this one draw over the face and those made before it stay behind it, so
    // builders call Face after any highlight and before the pictures and labels.
    auto& face = ui::MakeChild(parent, "Face").AddComponent<engine::Image>(kFace);
    face.cornerRadius = radius;
    face.Stretch(rim, rim, rim, rim);
    return face;
}

// The level stars, left to right from the middle; only the card's level are shown.
std::vector<engine::Ref<engine::Image>> Stars(Object& parent, float y, float size) {
    std::vector<engine::Ref<engine::Image>> stars;
    // Two units of space between neighbouring stars.
    const float pitch = size + 2.0f;
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row on the anchor: with five stars the middle index is 2, so size 20 gives a
        // pitch of 22 and x values of -44, -22, 0, 22 and 44.
        const float x = pitch * (static_cast<float>(i) - 0.5f * (kStarCount - 1));
        auto& star = Picture(parent, "Star" + std::to_string(i + 1), kSkillStarIcon, UiAnchor::Top,
                             {x, y}, {size, size});
        // Stars start hidden, so a card that has not been filled in yet shows no level.
        star.GetObject().SetActive(false);
        // The list keeps the left to right order, so index 0 is the leftmost star and showing the
        // first n entries shows level n.
        stars.emplace_back(star);
    }
    return stars;
}

// A highlight: a toggle behind the face whose "on" look is an accent rim.
engine::Toggle& Highlight(Object& parent, float grow) {
    Object& o = ui::MakeChild(parent, "Highlight");
    auto& toggle = o.AddComponent<engine::Toggle>(false);
    // The toggle itself is transparent; the ring below is its visible part.
    toggle.color = glm::vec4(0.0f);
    toggle.raycastTarget = false;  // set by the rules, never pressed itself
    // Negative insets push the edges outside the parent. With a grow of 7 and a face inset of 5,
    // the lit band is 12 units wide.
    toggle.Stretch(-grow, -grow, -grow, -grow);
    auto& ring = ui::MakeChild(o, "HighlightRing").AddComponent<engine::Image>(Palette::Accent);
    ring.cornerRadius = 22.0f;
    ring.Stretch();
    // There is a look for "on" and none for "off", so an unselected card shows its plain rim.
    toggle.SetLooks(&ring.GetObject(), nullptr);
    return toggle;
}

// The picture of a skill sitting in a slot. It is passed to each card view as a template, so the
// card can make its own equipped copy. The transparent root only insets the content by 8 units,
// which keeps the slot's rim and highlight visible around it.
Object& BuildEquippedCard(engine::Engine& e) {
    Object& o = e.CreateObject("EquippedCard");
    auto& root = o.AddComponent<engine::Image>(glm::vec4(0.0f));
    root.Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    auto& view = o.AddComponent<SkillEquipUI>();
    view._defaultSkillFrames = DefaultSkillFrames();
    auto& frame =
        Picture(o, "EquippedCardFrame", -1, UiAnchor::Center, {0, 0}, {124, 124}, Palette::Gold);
    // The frame has to fill the whole root even when the slot is not square; stretching then
    // replaces the 124 by 124 size given above.
    frame.preserveAspect = false;
    frame.Stretch();
    view._frameImage = engine::Ref<engine::Image>(frame);
    view._cardImage = engine::Ref<engine::Image>(
        Picture(o, "EquippedCardImage", -1, UiAnchor::Center, {0, 0}, {104, 104}));
    return o;
}

// An empty slot that can be selected. Its own colour forms the rim, the accent ring covers that
// rim when the toggle is on, and the face, made last of the three, hides the centre of both. No
// size is set here, so the caller has to place it.
Object& BuildSlot(engine::Engine& e) {
    Object& o = e.CreateObject("SkillSlot");
    auto& toggle = o.AddComponent<engine::Toggle>(false);
    toggle.color = kSlotBack;
    toggle.cornerRadius = 20.0f;
    auto& ring = ui::MakeChild(o, "SlotHighlight").AddComponent<engine::Image>(Palette::Accent);
    ring.cornerRadius = 20.0f;
    ring.Stretch();
    toggle.SetLooks(&ring.GetObject(), nullptr);
    Face(o, 5.0f, 16.0f);
    auto& text = Label(o, "SlotText", "EMPTY", 24.0f, Palette::Muted, UiAnchor::Center, {0, 0},
                       {130, 40}, true);
    auto& slot = o.AddComponent<EmptySkillSlotUI>();
    slot._toggle = engine::Ref<engine::Toggle>(toggle);
    slot.Text = engine::Ref<Object>(text.GetObject());
    auto& sound = o.AddComponent<ButtonSoundHandler>();
    sound.sound = SoundManager::Sound::SkillSelect;
    // The slot is pressed through a toggle, while the other sound handlers on this page sit on
    // buttons, so the handler has to be told.
    sound._isToogle = true;
    return o;
}

// The slot that offers a purchase. It shares EmptySkillSlotUI with the empty slot but fills in
// _addSlotButton and leaves _toggle unset, the reverse of BuildSlot, so code using that component
// must not count on both being there.
Object& BuildAddSlot(engine::Engine& e) {
    Object& o = e.CreateObject("AddSkillSlot");
    auto& button = o.AddComponent<engine::Button>();
    button.color = kSlotBack;
    button.cornerRadius = 20.0f;
    Face(o, 5.0f, 16.0f);
    Picture(o, "AddSkillSlotIcon", IconIndex(GameIcon::Plus), UiAnchor::Center, {0, -24}, {64, 64},
            Palette::Accent);
    auto& price = Label(o, "AddSkillSlotPrice", "", 26.0f, Palette::Gold, UiAnchor::Center, {0, 44},
                        {140, 36}, true);
    auto& slot = o.AddComponent<EmptySkillSlotUI>();
    slot._addSlotButton = engine::Ref<engine::Button>(button);
    // Here Text points at the price label, whereas in an empty slot it points at the "EMPTY"
    // caption.
    slot.Text = engine::Ref<Object>(price.GetObject());
    o.AddComponent<ButtonSoundHandler>();
    return o;
}

// Purely a picture: it has no button, toggle or view component, so there is nothing on it to press
// or update.
Object& BuildLockedSlot(engine::Engine& e) {
    Object& o = e.CreateObject("LockedSkillSlot");
    auto& back = o.AddComponent<engine::Image>(kSlotBack);
    back.cornerRadius = 20.0f;
    Face(o, 5.0f, 16.0f);
    Picture(o, "LockedSkillSlotIcon", IconIndex(GameIcon::Lock), UiAnchor::Center, {0, -14},
            {60, 60}, Palette::Muted);
    Label(o, "LockedSkillSlotText", "LOCKED", 22.0f, Palette::Muted, UiAnchor::Center, {0, 46},
          {130, 30}, true);
    return o;
}

// A collection card. The root is a button whose colour shows as the rim around the face, and
// SkillHandler receives references to the parts that change with the skill, its rarity, its
// progress and its equipped state. The layout is drawn for the 200 by 290 card size that
// BuildSkillPage gives the controller.
Object& BuildCard(engine::Engine& e) {
    Object& o = e.CreateObject("SkillCard");
    auto& own = o.AddComponent<engine::Button>();
    own.cornerRadius = 20.0f;
    own.pressedTint = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    auto& view = o.AddComponent<SkillHandler>();
    view._cardButton = engine::Ref<engine::Button>(own);
    // Must come before Face: the ring covers the whole card, and the face drawn over it leaves
    // only the outer band lit.
    view._toggle = engine::Ref<engine::Toggle>(Highlight(o, 7.0f));
    view._glows.emplace_back(own);
    Face(o, 5.0f, 16.0f);
    view._defaultSkillFrames = DefaultSkillFrames();
    view._glowColors = kGlowColors;
    view._buttonBarColors = kButtonBarColors;
    view._skillEquipUITemplate = BuildEquippedCard;
    auto& frame = Picture(o, "CardFrame", -1, UiAnchor::Top, {0, 14}, {150, 150});
    view._cardFrames.emplace_back(frame);
    // The frame is listed both as a frame and as a glow, so it takes the rarity's picture and its
    // colour along with the root button.
    view._glows.emplace_back(frame);
    view._skillImage =
        engine::Ref<engine::Image>(Picture(o, "CardImage", -1, UiAnchor::Top, {0, 28}, {122, 122}));
    view._skillName = engine::Ref<engine::Text>(
        Label(o, "CardName", "", 24.0f, Palette::Text, UiAnchor::Top, {0, 166}, {190, 30}, true));
    view._starImages = Stars(o, 198.0f, 20.0f);
    engine::Slider& bar = ui::MakeBar(o, "CardProgress", Palette::Gold);
    // Bar and count share one line: the bar spans x from -84 to 40 and the text from 41 to 91, and
    // both are centred at y 232.
    bar.Place(UiAnchor::Top, {-22, 226}, {124, 12});
    bar.cornerRadius = 6.0f;
    view._skillCardSlider = engine::Ref<engine::Slider>(bar);
    view._skillCardValueText = engine::Ref<engine::Text>(
        Label(o, "CardProgressText", "", 18.0f, Palette::Text, UiAnchor::Top, {66, 218}, {50, 28}));
    engine::Button& info = ui::MakeButton(o, "InfoButton", "INFO", kSlotBack, 20.0f);
    // Info spans x from -88 to -12 and equip from -8 to 92, so the pair fits inside the face,
    // which reaches 95 on either side.
    info.Place(UiAnchor::Bottom, {-50, -10}, {76, 36});
    info.cornerRadius = 14.0f;
    view._infoButton = engine::Ref<engine::Button>(info);
    info.GetObject().AddComponent<ButtonSoundHandler>();
    engine::Button& equip = ui::MakeButton(o, "EquipButton", "Equip", kButtonBarColors[0], 22.0f);
    equip.Place(UiAnchor::Bottom, {42, -10}, {100, 36});
    equip.cornerRadius = 14.0f;
    view._equipButton = engine::Ref<engine::Button>(equip);
    view._buttonBars.emplace_back(equip);
    // The caption is found by name, the button's name plus "Text". Renaming the button without
    // changing this string leaves _equipText unset with no error.
    if (Object* caption = equip.GetObject().FindChild("EquipButtonText"))
        view._equipText = engine::Ref<engine::Text>(caption->GetComponent<engine::Text>());
    auto& sound = equip.GetObject().AddComponent<ButtonSoundHandler>();
    sound.sound = SoundManager::Sound::SkillEquip;
    return o;
}

// A card for a skill that cannot be had yet. Unlike BuildCard it has no buttons, stars or progress
// bar, just a darkened picture with a lock on top.
Object& BuildLockedCard(engine::Engine& e) {
    Object& o = e.CreateObject("LockedCard");
    auto& back = o.AddComponent<engine::Image>();
    back.cornerRadius = 20.0f;
    auto& view = o.AddComponent<UISkillHandlerLocked>();
    view._glows.emplace_back(back);
    Face(o, 5.0f, 16.0f);
    view._defaultSkillFrames = DefaultSkillFrames();
    view._glowColors = kGlowColors;
    auto& frame = Picture(o, "LockedCardFrame", -1, UiAnchor::Top, {0, 14}, {150, 150},
                          glm::vec4(0.45f, 0.45f, 0.5f, 1.0f));
    // The frame is left out of _glows here, so the rarity colour reaches only the rim and the
    // frame keeps its grey tint.
    view._cardFrames.emplace_back(frame);
    view._skillImage =
        engine::Ref<engine::Image>(Picture(o, "LockedCardImage", -1, UiAnchor::Top, {0, 28},
                                           {122, 122}, glm::vec4(0.3f, 0.32f, 0.4f, 1.0f)));
    Picture(o, "LockedCardLock", IconIndex(GameIcon::Lock), UiAnchor::Top, {0, 60}, {60, 60},
            Palette::Text);
    Label(o, "LockedCardText", "LOCKED", 24.0f, Palette::Muted, UiAnchor::Top, {0, 176}, {180, 30},
          true);
    Label(o, "LockedCardHint", "Coming later", 20.0f, Palette::Muted, UiAnchor::Top, {0, 212},
          {180, 28});
    return o;
}

// The details popup for one skill: a dimmed full-size root with a centred card. It carries no
// Window, so whoever opens it has to act on the close button itself.
Object& BuildInfoPopup(engine::Engine& e) {
    Object& o = e.CreateObject("SkillInfoPopup");
    auto& dim = o.AddComponent<engine::Image>(kDim);
    dim.raycastTarget = true;  // the page behind takes no taps while it is open
    dim.Stretch();
    auto& popup = o.AddComponent<SkillInfoUI>();
    popup._defaultSkillFrames = DefaultSkillFrames();
    popup._skillTypeColor = kTypeTextColors;
    auto& card = ui::MakePanel(o, "SkillInfoCard", Palette::Panel, 28.0f);
    card.Place(UiAnchor::Center, {0, 0}, {600, 900});
    Object& c = card.GetObject();
    engine::Button& close = ui::MakeButton(c, "SkillInfoCloseButton", "", kSlotBack, 10.0f);
    close.Place(UiAnchor::TopRight, {-18, 18}, {64, 64});
    Picture(close.GetObject(), "SkillInfoCloseIcon", IconIndex(GameIcon::Cross), UiAnchor::Center,
            {0, 0}, {34, 34}, Palette::Text);
    close.GetObject().AddComponent<ButtonSoundHandler>();
    // Despite its name this is a field holding the button, not a method.
    popup.GetCloseButton = engine::Ref<engine::Button>(close);
    auto& frame =
        Picture(c, "SkillInfoFrame", -1, UiAnchor::Top, {0, 40}, {250, 250}, Palette::Gold);
    popup._cardFrame = engine::Ref<engine::Image>(frame);
    popup._skillImage = engine::Ref<engine::Image>(
        Picture(c, "SkillInfoImage", -1, UiAnchor::Top, {0, 62}, {206, 206}));
    popup._skillNameText =
        engine::Ref<engine::Text>(Label(c, "SkillInfoNameText", "", 48.0f, Palette::Text,
                                        UiAnchor::Top, {0, 304}, {560, 60}, true));
    popup._skillTypeText =
        engine::Ref<engine::Text>(Label(c, "SkillInfoTypeText", "", 30.0f, Palette::Text,
                                        UiAnchor::Top, {0, 364}, {560, 40}, true));
    popup._starImages = Stars(c, 412.0f, 34.0f);
    engine::Slider& bar = ui::MakeBar(c, "SkillInfoProgress", Palette::Gold);
    bar.Place(UiAnchor::Top, {-40, 466}, {380, 18});
    bar.cornerRadius = 9.0f;
    popup._skillCardSlider = engine::Ref<engine::Slider>(bar);
    popup._skillCardValueText =
        engine::Ref<engine::Text>(Label(c, "SkillInfoProgressText", "", 28.0f, Palette::Text,
                                        UiAnchor::Top, {200, 456}, {100, 38}, true));
    popup._skillReqManaValueText =
        engine::Ref<engine::Text>(Label(c, "SkillInfoManaText", "", 32.0f, Palette::Accent,
                                        UiAnchor::Top, {0, 506}, {560, 42}, true));
    auto& info =
        Label(c, "SkillInfoText", "", 26.0f, Palette::Muted, UiAnchor::Top, {0, 560}, {540, 180});
    info.wrap = true;
    popup._skillInfoText = engine::Ref<engine::Text>(info);
    // Card upgrades are not in the game yet: the button is there, greyed, marked as such.
    engine::Button& upgrade = ui::MakeButton(c, "SkillInfoUpgradeButton", "", Palette::Gold, 10.0f);
    upgrade.Place(UiAnchor::Bottom, {0, -40}, {420, 100});
    upgrade.disabledTint = glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
    // The button's own caption is empty because it needs two lines: this one covers y 10 to 54 and
    // the price follows from 54 to 90, inside the height of 100.
    Label(upgrade.GetObject(), "SkillInfoUpgradeCaption", "UPGRADE", 36.0f, Palette::Ink,
          UiAnchor::Top, {0, 10}, {400, 44}, true);
    popup._upgradeReqValueText =
        engine::Ref<engine::Text>(Label(upgrade.GetObject(), "SkillInfoUpgradePrice", "", 28.0f,
                                        Palette::Ink, UiAnchor::Top, {0, 54}, {400, 36}, true));
    popup._upgradeButton = engine::Ref<engine::Button>(upgrade);
    // Sits 6 units above the upgrade button, whose top edge is 40 + 100 = 140 units from the
    // bottom of the card.
    Label(c, "SkillInfoComingSoon", "COMING SOON", 24.0f, Palette::Gold, UiAnchor::Bottom,
          {0, -146}, {300, 32}, true);
    return o;
}

// Unlike the templates, this panel is built once, directly under the overlay, and its price text,
// buy button and window are stored in the controller rather than in a view of its own.
void BuildAddSlotPanel(Object& overlay, SkillEquipController& controller) {
    auto& dim = ui::MakePanel(overlay, "AddSlotPanel", kDim, 0.0f);
    dim.Stretch();
    auto& window = dim.GetObject().AddComponent<engine::Window>();
    auto& card = ui::MakePanel(dim.GetObject(), "AddSlotPanelCard", Palette::Panel, 28.0f);
    card.Place(UiAnchor::Center, {0, 0}, {560, 440});
    Object& c = card.GetObject();
    Label(c, "AddSlotPanelTitle", "NEW SKILL SLOT", 44.0f, Palette::Accent, UiAnchor::Top, {0, 36},
          {500, 56}, true);
    auto& hint = Label(c, "AddSlotPanelHint", "One more skill to take into every run.", 26.0f,
                       Palette::Muted, UiAnchor::Top, {0, 104}, {480, 70});
    hint.wrap = true;
    controller.AddSlotPanelReqText =
        engine::Ref<engine::Text>(Label(c, "AddSlotPanelReqText", "", 40.0f, Palette::Gold,
                                        UiAnchor::Top, {0, 190}, {400, 52}, true));
    engine::Button& buy = ui::MakeButton(c, "AddSlotButton", "BUY", Palette::Good, 40.0f);
    buy.Place(UiAnchor::Bottom, {0, -40}, {360, 100});
    buy.GetObject().AddComponent<ButtonSoundHandler>();
    controller.AddSlotButton = engine::Ref<engine::Button>(buy);
    engine::Button& close = ui::MakeButton(c, "AddSlotPanelCloseButton", "", kSlotBack, 10.0f);
    close.Place(UiAnchor::TopRight, {-16, 16}, {60, 60});
    Picture(close.GetObject(), "AddSlotPanelCloseIcon", IconIndex(GameIcon::Cross),
            UiAnchor::Center, {0, 0}, {30, 30}, Palette::Text);
    // The window is given its close button here, so this panel needs no separate reference to it
    // in the controller.
    window.SetCloseControl(&close);
    controller.AddSlotPanelWindow = engine::Ref<engine::Window>(window);
    // Hidden once everything is wired, so the page opens without it; the controller keeps the
    // window reference for showing it.
    dim.GetObject().SetActive(false);
}

}  // namespace

// Uses the card set loaded through the page's engine; the overload below lets a caller supply its
// own cards.
SkillEquipController& BuildSkillPage(Object& page) {
    return BuildSkillPage(page, LoadSkillCards(page.GetEngine()));
}

SkillEquipController& BuildSkillPage(Object& page, const SkillCards& cards) {
    engine::Engine& e = page.GetEngine();
    const engine::IconSet* icons = engine::IconSet::Find(e);
    // The star icon stands for the whole skill art set: if it is present, the art counts as
    // registered, so building the page again does not add it twice. A missing icon set also leads
    // to registration.
    if (!icons || !icons->Has(kSkillStarIcon))
        RegisterSkillArt(e);
    // The fields below are filled in after the component has been created, so its constructor
    // cannot rely on any of them.
    auto& controller =
        ui::MakeChild(page, "SkillEquipController").AddComponent<SkillEquipController>();
    // These are functions, not finished objects: nothing is built by the assignments, and each
    // call yields a separate object that still needs a parent.
    controller._emptySlotTemplate = BuildSlot;
    controller._addSlotTemplate = BuildAddSlot;
    controller._lockedSlotTemplate = BuildLockedSlot;
    controller._cardTemplate = BuildCard;
    controller._lockedCardTemplate = BuildLockedCard;
    controller.SkillInfoUITemplate = BuildInfoPopup;
    controller._allSkillSO = cards.Cards;
    controller._locedFakeSkillSO = cards.LockedCards;

    Label(page, "SkillPageTitle", "SKILLS", 60.0f, Palette::Accent, UiAnchor::Top, {0, 130},
          {600, 72}, true);
    auto& slots = ui::MakePanel(page, "SkillSlotPanel", Palette::Panel, 26.0f);
    slots.Place(UiAnchor::Top, {0, 214}, {680, 290});
    Label(slots.GetObject(), "SkillSlotCaption", "EQUIPPED", 28.0f, Palette::Muted,
          UiAnchor::TopLeft, {24, 16}, {300, 40}, true)
        .align = engine::TextAlign::Left;
    auto& counter = Label(slots.GetObject(), "SkillSlotCounterText", "", 30.0f, Palette::Text,
                          UiAnchor::TopRight, {-24, 16}, {160, 40}, true);
    counter.align = engine::TextAlign::Right;
    controller._activeSkillShowUI = engine::Ref<engine::Text>(counter);
    auto& row = ui::MakeChild(slots.GetObject(), "SkillSlotRow").AddComponent<engine::Widget>();
    // Starts below the caption and ends at 70 + 200 = 270, inside the panel's height of 290.
    row.Place(UiAnchor::Top, {0, 70}, {660, 200});
    controller._emptySlotParentTransform = engine::Ref<Object>(row.GetObject());

    auto& collection = ui::MakePanel(page, "SkillCollectionPanel", Palette::Panel, 26.0f);
    collection.Place(UiAnchor::Top, {0, 520}, {680, 700});
    Label(collection.GetObject(), "SkillCollectionCaption", "COLLECTION", 28.0f, Palette::Muted,
          UiAnchor::TopLeft, {24, 16}, {300, 40}, true)
        .align = engine::TextAlign::Left;
    auto& grid =
        ui::MakeChild(collection.GetObject(), "SkillCollection").AddComponent<engine::Widget>();
    grid.Place(UiAnchor::Top, {0, 72}, {660, 610});
    controller._collectionSkillParentTransform = engine::Ref<Object>(grid.GetObject());
    // Three columns take 3 * 200 + 2 * 14 = 628 of the grid's 660 units and two rows take 2 * 290
    // + 16 = 596 of its 610. A larger card or gap can push the third column or second row out.
    controller._cardSize = {200.0f, 290.0f};
    controller._cardGap = {14.0f, 16.0f};

    // The panel and the popups draw over the whole menu.
    Object& overlay = ui::MakeChild(page, "SkillPageOverlay");
    overlay.AddComponent<engine::Canvas>(20);
    BuildAddSlotPanel(overlay, controller);
    // The details popup goes under the same overlay as the purchase panel, so it also covers the
    // page and its dimmed root can catch the taps.
    controller.SkillInfoUIParentTransform = engine::Ref<Object>(overlay);
    return controller;
}

}  // namespace quadrant
