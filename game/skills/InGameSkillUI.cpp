/*
 * Builds a run's skill button and drives its cycle of use and rest. CreateSkillUI stores the card
 * and action, OnStart shows the artwork and subscribes the click, UseSkill pays the mana and
 * starts the rest, and OnUpdate counts the rest and releases the button.
 */
#include "game/skills/InGameSkillUI.h"

#include "game/progression/InGameData.h"

namespace quadrant {

InGameSkillUI& InGameSkillUI::CreateSkillUI(const engine::Template& skillTemplate,
                                            engine::Object& parent, const SkillCardRef& cardSO,
                                            std::function<void()> action) {
    engine::Object& o = parent.GetEngine().Instantiate(skillTemplate);
    o.SetParent(&parent, false);
    o.SetName(cardSO->Id + "SkillButton");
    auto* view = o.GetComponent<InGameSkillUI>();
    if (!view)
        view = &o.AddComponent<InGameSkillUI>();
    view->_cardSO = cardSO;
    view->_skillAction = std::move(action);
    return *view;
}

void InGameSkillUI::OnStart() {
    if (_skillImage && _cardSO)
        _skillImage->icon = _cardSO->SkillImage;
    if (_button)
        _button->OnClick.Subscribe(*this, [this] { UseSkill(); });
}

void InGameSkillUI::OnUpdate() {
    // The fill grows with the rest: 2.5 of 10 seconds gives 0.25, and a ready button shows 0.
    // _cooldownTime must not be 0.
    if (_cooldownImage)
        _cooldownImage->fillAmount = _cooldownTimer / _cooldownTime;
    if (_isCooldown) {
        _cooldownTimer += GetEngine().GetTime().DeltaTime();
        if (_cooldownTimer >= _cooldownTime) {
            // Time past the end is dropped, so the next rest starts from 0.
            _cooldownTimer = 0.0f;
            _isCooldown = false;
            if (_button)
                _button->Shake(kReadyShake);
        }
    }
    // After the rest is counted, so a press in the next frame already finds it ready.
    if (_button)
        _button->SetInteractable(!_isCooldown);
}

bool InGameSkillUI::CanUse() const {
    return !_isCooldown && _cardSO && InGameData::Instance &&
           InGameData::Instance->GetMana() >= _cardSO->RequiredManaAmount;
}

void InGameSkillUI::UseSkill() {
    if (_isCooldown || !_cardSO || !InGameData::Instance)
        return;
    InGameData& data = *InGameData::Instance;
    // CanUse makes the same tests; a change to one belongs in both.
    if (data.GetMana() < _cardSO->RequiredManaAmount)
        return;
    data.UseMana(_cardSO->RequiredManaAmount);
    if (_skillAction)
        _skillAction();
    // The rest starts even when no action is set, since the mana is already spent.
    _isCooldown = true;
}

}  // namespace quadrant
