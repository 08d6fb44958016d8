/*
 * Runs a collection card from creation to equipping. CreateSkillCard binds the card that the other
 * methods read, OnStart wires the buttons and paints the rarity colours, and OnUpdate keeps level,
 * progress and caption current. The controller finds slots and keeps the equipped list, while the
 * slot's contents and this view's _isEquip have to change together, or the caption and the next
 * press of the equip button would go the wrong way.
 */
#include "game/skills/SkillHandler.h"

#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillEquipUI.h"
#include "game/skills/SkillInfoUI.h"

namespace quadrant {

// The card must not be null, because its Id is read for the object names.
SkillHandler& SkillHandler::CreateSkillCard(const SkillCardRef& cardSO,
                                            const engine::Template& cardTemplate,
                                            engine::Object& parent) {
    engine::Object& o = parent.GetEngine().Instantiate(cardTemplate);
    o.SetParent(&parent, false);
    auto* view = o.GetComponent<SkillHandler>();
    if (!view)
        view = &o.AddComponent<SkillHandler>();
    view->_cardSO = cardSO;
    o.SetName(cardSO->Id + "Card");
    if (view->_infoButton)
        view->_infoButton->GetObject().SetName(cardSO->Id + "InfoButton");
    if (view->_equipButton)
        view->_equipButton->GetObject().SetName(cardSO->Id + "EquipButton");
    if (view->_equipText)
        view->_equipText->GetObject().SetName(cardSO->Id + "EquipButtonText");
    return *view;
}

void SkillHandler::OnStart() {
    if (_infoButton)
        _infoButton->OnClick.Subscribe(*this, [this] { InfoButton_Func(); });
    if (_equipButton)
        _equipButton->OnClick.Subscribe(*this, [this] { EquipButton_Func(); });
    if (_cardButton)
        _cardButton->OnPress.Subscribe(*this, [this] { SelectEquipSkill_Toggle(); });
    // The buttons are wired before this check, so a view without a card still receives presses;
    // each handler then returns early by itself.
    if (!_cardSO)
        return;
    const std::size_t type = TypeIndex(_cardSO->CardType);
    for (const auto& frame : _cardFrames) {
        if (frame)
            frame->icon = _defaultSkillFrames[type];
    }
    for (const auto& bar : _buttonBars) {
        if (bar)
            bar->color = _buttonBarColors[type];
    }
    for (const auto& glow : _glows) {
        if (glow)
            glow->color = _glowColors[type];
    }
}

void SkillHandler::OnUpdate() {
    if (!_cardSO)
        return;
    const SkillCardSO& card = *_cardSO;
    if (_skillImage)
        _skillImage->icon = card.SkillImage;
    if (_skillName && _skillName->GetText() != card.CardName)
        _skillName->SetText(card.CardName);
    // Stars are only ever switched on: a level is never taken away.
    for (std::size_t i = 0; i < _starImages.size() && static_cast<int>(i) < card.SkillLevel; ++i) {
        if (_starImages[i])
            _starImages[i]->GetObject().SetActive(true);
    }
    // The goal is twice the level: at level 3 with 4 cards held, the text reads "4/6" and the
    // slider gets about 0.67. The division relies on a level of at least 1.
    const int next = 2 * card.SkillLevel;
    const std::string progress = std::to_string(card.SkillCardValue) + "/" + std::to_string(next);
    if (_skillCardValueText && _skillCardValueText->GetText() != progress)
        _skillCardValueText->SetText(progress);
    if (_skillCardSlider) {
        _skillCardSlider->SetValueWithoutNotify(static_cast<float>(card.SkillCardValue) /
                                                static_cast<float>(next));
    }
    const char* caption = _isEquip ? "Unequip" : "Equip";
    if (_equipText && _equipText->GetText() != caption)
        _equipText->SetText(caption);
}

// The slot keeps both the card and its view, because unequipping looks the slot up by card and
// destroys the view through EquipUI. The equipped list is left to the caller: EquipButton_Func
// appends to it, EquipSlot does not.
void SkillHandler::FillSlot(EmptySkillSlotUI& slot) {
    SkillEquipUI& view = SkillEquipUI::Create(_cardSO, _skillEquipUITemplate, slot.GetObject());
    slot.SkillCardSO = _cardSO;
    slot.EquipUI = engine::Ref<SkillEquipUI>(view);
    if (slot.Text)
        slot.Text->SetActive(false);
    _isEquip = true;
}

// This does not look at _isEquip, so it expects a card that is in no slot yet; a second call would
// fill another free slot with the same card.
void SkillHandler::EquipSlot() {
    SkillEquipController* controller = SkillEquipController::Instance.Get();
    EmptySkillSlotUI* slot = controller ? controller->TryGetSkillSlot() : nullptr;
    if (!slot || !_cardSO)
        return;
    FillSlot(*slot);
}

void SkillHandler::EquipButton_Func() {
    SkillEquipController* controller = SkillEquipController::Instance.Get();
    if (!controller || !_cardSO)
        return;
    if (!_isEquip) {
        EmptySkillSlotUI* slot = controller->TryGetSkillSlot();
        // Nothing has been changed at this point, so with no free slot the card stays unequipped
        // and the list stays as it was.
        if (!slot)
            return;
        FillSlot(*slot);
        SetHighlight(false);
        controller->AddSkillToActiveSkillList(_cardSO);
        if (slot->_toggle)
            slot->_toggle->SetIsOn(true);
        return;
    }
    EmptySkillSlotUI* slot = controller->GetEmptySkillSlotUI(_cardSO);
    if (!slot)
        return;
    if (slot->_toggle)
        slot->_toggle->SetIsOn(false);
    // The view has to be destroyed before EquipUI is reset, since the reference is what leads to
    // it. Clearing SkillCardSO as well leaves the slot without a card, undoing what FillSlot
    // stored there.
    if (slot->EquipUI)
        slot->EquipUI->DestroySelf();
    slot->EquipUI.Reset();
    slot->SkillCardSO.reset();
    if (slot->Text)
        slot->Text->SetActive(true);
    _isEquip = false;
    SetHighlight(false);
    controller->RemoveSkillToActiveSkillList(_cardSO);
}

void SkillHandler::InfoButton_Func() {
    if (!_cardSO)
        return;
    // When no popup could be opened, _skillInfoUI keeps the reference it had before.
    if (SkillInfoUI* popup = SkillInfoUI::Create(_cardSO, kUpgradeRequired))
        _skillInfoUI = engine::Ref<SkillInfoUI>(popup);
}

void SkillHandler::SelectEquipSkill_Toggle() {
    SkillEquipController* controller = SkillEquipController::Instance.Get();
    if (!controller || !_cardSO)
        return;
    if (EmptySkillSlotUI* slot = controller->GetEmptySkillSlotUI(_cardSO))
        slot->OnToggle();
}

SkillInfoUI* SkillHandler::GetSkillInfoUI() const {
    return _skillInfoUI.Get();
}

void SkillHandler::SetHighlight(bool on) {
    if (_toggle)
        _toggle->SetIsOn(on);
}

}  // namespace quadrant
