/*
 * Shows an unavailable card as a fixed picture: CreateSkillCard binds the card and OnStart paints
 * it once, so later changes to the card are not picked up.
 */
#include "game/skills/UISkillHandlerLocked.h"

namespace quadrant {

// The card must not be null, because its Id goes into the object's name before OnStart can check
// it.
UISkillHandlerLocked& UISkillHandlerLocked::CreateSkillCard(const SkillCardRef& cardSO,
                                                            const engine::Template& lockedTemplate,
                                                            engine::Object& parent) {
    engine::Object& o = parent.GetEngine().Instantiate(lockedTemplate);
    o.SetParent(&parent, false);
    o.SetName(cardSO->Id + "LockedCard");
    auto* view = o.GetComponent<UISkillHandlerLocked>();
    if (!view)
        view = &o.AddComponent<UISkillHandlerLocked>();
    view->_cardSO = cardSO;
    return *view;
}

void UISkillHandlerLocked::OnStart() {
    if (!_cardSO)
        return;
    const std::size_t type = TypeIndex(_cardSO->CardType);
    if (_skillImage)
        _skillImage->icon = _cardSO->SkillImage;
    // One rarity index picks the icon for all frames and the colour for all glows; empty entries
    // are skipped.
    for (const auto& frame : _cardFrames) {
        if (frame)
            frame->icon = _defaultSkillFrames[type];
    }
    for (const auto& glow : _glows) {
        if (glow)
            glow->color = _glowColors[type];
    }
}

}  // namespace quadrant
