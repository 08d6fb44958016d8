/*
 * Builds the card view shown inside a slot and draws it twice: once in Create, right after the
 * card is assigned, and again from OnStart.
 */
#include "game/skills/SkillEquipUI.h"

namespace quadrant {

SkillEquipUI& SkillEquipUI::Create(const SkillCardRef& cardSO,
                                   const engine::Template& equipTemplate, engine::Object& parent) {
    engine::Object& o = parent.GetEngine().Instantiate(equipTemplate);
    o.SetParent(&parent, false);
    o.SetName("EquippedCard" + cardSO->Id);
    auto* view = o.GetComponent<SkillEquipUI>();
    // A template without the component still yields a view, but its image references are then
    // empty, so Show has nothing to draw on.
    if (!view)
        view = &o.AddComponent<SkillEquipUI>();
    view->_cardSO = cardSO;
    view->Show();  // drawn as it is from this frame on
    return *view;
}

void SkillEquipUI::Show() {
    if (!_cardSO)
        return;
    if (_cardImage)
        _cardImage->icon = _cardSO->SkillImage;
    if (_frameImage)
        _frameImage->icon = _defaultSkillFrames[TypeIndex(_cardSO->CardType)];
}

void SkillEquipUI::DestroySelf() {
    GetEngine().Destroy(GetObject());
}

}  // namespace quadrant
