/*
 * Opens a card's popup and keeps its changing values current. Create sets the price and the close
 * handler, OnStart draws what is read once, such as artwork, rarity and description, and OnUpdate
 * follows the level and the card count. Closing destroys the popup's whole object, so each opening
 * builds a new one.
 */
#include "game/skills/SkillInfoUI.h"

#include "engine/text/NumberFormat.h"
#include "game/skills/SkillEquipController.h"

namespace quadrant {

SkillInfoUI* SkillInfoUI::Create(const SkillCardRef& cardSO, int upgradeReq) {
    SkillEquipController* controller = SkillEquipController::Instance.Get();
    // All conditions are checked before anything is instantiated, so a null result leaves no
    // half-built popup behind.
    if (!controller || !controller->SkillInfoUITemplate || !cardSO)
        return nullptr;
    engine::Engine& e = controller->GetEngine();
    engine::Object& o = e.Instantiate(controller->SkillInfoUITemplate);
    if (controller->SkillInfoUIParentTransform)
        o.SetParent(controller->SkillInfoUIParentTransform.Get(), false);
    auto* popup = o.GetComponent<SkillInfoUI>();
    if (!popup)
        popup = &o.AddComponent<SkillInfoUI>();
    popup->_cardSO = cardSO;
    if (popup->_upgradeReqValueText)
        popup->_upgradeReqValueText->SetText("<sprite=1> " + std::to_string(upgradeReq));
    if (popup->GetCloseButton) {
        // The handler holds a reference and tests it at the click, so an empty one makes the click
        // do nothing.
        engine::Ref<SkillInfoUI> self(popup);
        popup->GetCloseButton->OnClick.Subscribe(*popup, [self] {
            if (self)
                self->DestroySelf();
        });
    }
    // Card upgrades are not in the game yet: the button shows what is to come.
    if (popup->_upgradeButton)
        popup->_upgradeButton->SetInteractable(false);
    return popup;
}

void SkillInfoUI::OnStart() {
    if (!_cardSO)
        return;
    const SkillCardSO& card = *_cardSO;
    const std::size_t type = TypeIndex(card.CardType);
    if (_skillImage)
        _skillImage->icon = card.SkillImage;
    if (_cardFrame)
        _cardFrame->icon = _defaultSkillFrames[type];
    if (_skillNameText)
        _skillNameText->SetText(card.CardName);
    if (_skillTypeText) {
        _skillTypeText->SetText(SkillCardTypeName(card.CardType));
        _skillTypeText->color = _skillTypeColor[type];
    }
    if (_skillInfoText)
        _skillInfoText->SetText(card.CardInfo);
    // A card that is not active gets an empty text instead of being skipped, which clears whatever
    // the template's text held.
    if (_skillReqManaValueText) {
        _skillReqManaValueText->SetText(
            card.IsActiveCard ? engine::FormatGeneral(card.RequiredManaAmount) + " Mana" : "");
    }
}

void SkillInfoUI::OnUpdate() {
    if (!_cardSO)
        return;
    const SkillCardSO& card = *_cardSO;
    // The loop ends at the smaller of image count and level: with five images and level 2, images
    // 0 and 1 are switched on and the rest stay as the template has them.
    for (std::size_t i = 0; i < _starImages.size() && static_cast<int>(i) < card.SkillLevel; ++i) {
        if (_starImages[i])
            _starImages[i]->GetObject().SetActive(true);
    }
    // Level 2 with 3 cards held gives "3/4" and a slider value of 0.75. As on the collection card,
    // the level has to be at least 1 for the division.
    const int next = 2 * card.SkillLevel;
    const std::string progress = std::to_string(card.SkillCardValue) + "/" + std::to_string(next);
    if (_skillCardValueText && _skillCardValueText->GetText() != progress)
        _skillCardValueText->SetText(progress);
    if (_skillCardSlider) {
        _skillCardSlider->SetValueWithoutNotify(static_cast<float>(card.SkillCardValue) /
                                                static_cast<float>(next));
    }
}

void SkillInfoUI::DestroySelf() {
    GetEngine().Destroy(GetObject());
}

}  // namespace quadrant
