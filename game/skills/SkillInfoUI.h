#pragma once
// The information popup of one card: its artwork in its rarity's frame, the name of
// its action, its rarity in the rarity's colour, its description, its mana cost (for a
// usable card), its level stars and progress, and an upgrade button with its price.
// Card upgrades are not part of the game yet: the button stays visible but greyed, with
// a "coming soon" mark. The close button takes the popup away.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class SkillInfoUI : public engine::Component {
public:
    SkillCardRef _cardSO;
    PerCardType<int> _defaultSkillFrames{};
    PerCardType<glm::vec4> _skillTypeColor{};
    std::vector<engine::Ref<engine::Image>> _starImages;
    engine::Ref<engine::Image> _cardFrame;
    engine::Ref<engine::Image> _skillImage;
    engine::Ref<engine::Text> _skillNameText;
    engine::Ref<engine::Text> _skillTypeText;
    engine::Ref<engine::Text> _skillInfoText;
    engine::Ref<engine::Text> _skillReqManaValueText;
    engine::Ref<engine::Slider> _skillCardSlider;
    engine::Ref<engine::Text> _skillCardValueText;
    engine::Ref<engine::Button> _upgradeButton;
    engine::Ref<engine::Text> _upgradeReqValueText;
    engine::Ref<engine::Button> GetCloseButton;

    // Opens the popup of `cardSO` from the skill page's popup template, in its popup
    // container, with the upgrade price `upgradeReq`. Null without a skill page.
    static SkillInfoUI* Create(const SkillCardRef& cardSO, int upgradeReq);
    void DestroySelf();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace quadrant
