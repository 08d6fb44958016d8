#pragma once
// A card that is not available yet, shown after the available cards: its artwork in
// its rarity's frame and glow, under a lock.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class UISkillHandlerLocked : public engine::Component {
public:
    SkillCardRef _cardSO;
    PerCardType<int> _defaultSkillFrames{};
    std::vector<engine::Ref<engine::Image>> _cardFrames;
    std::vector<engine::Ref<engine::Image>> _glows;
    engine::Ref<engine::Image> _skillImage;
    PerCardType<glm::vec4> _glowColors{};

    // A locked view of `cardSO` from `lockedTemplate` under `parent`, named
    // "<Id>LockedCard".
    static UISkillHandlerLocked& CreateSkillCard(const SkillCardRef& cardSO,
                                                 const engine::Template& lockedTemplate,
                                                 engine::Object& parent);

protected:
    void OnStart() override;
};

}  // namespace quadrant
