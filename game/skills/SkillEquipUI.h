#pragma once
// The equipped card inside a slot: the card's artwork in the frame of its rarity.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class SkillEquipUI : public engine::Component {
public:
    SkillCardRef _cardSO;
    PerCardType<int> _defaultSkillFrames{};  // frame icon per rarity
    engine::Ref<engine::Image> _cardImage;
    engine::Ref<engine::Image> _frameImage;

    // A view of `cardSO` from `equipTemplate`, inside `parent` (its placement taken
    // relative to the parent).
    static SkillEquipUI& Create(const SkillCardRef& cardSO, const engine::Template& equipTemplate,
                                engine::Object& parent);
    void DestroySelf();

protected:
    void OnStart() override { Show(); }

private:
    void Show();
};

}  // namespace quadrant
