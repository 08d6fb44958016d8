#pragma once
// One card of the skill collection: its artwork, name, rarity colours, level stars
// and progress toward the next level, with an info button that opens the card's
// popup and an equip button that puts the card into the first free slot or takes it
// out of its slot. Pressing the card itself flips the highlight of its slot.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class EmptySkillSlotUI;
class SkillInfoUI;

class SkillHandler : public engine::Component {
public:
    // The popup's upgrade price, in coins, for every card.
    static constexpr int kUpgradeRequired = 25;

    SkillCardRef _cardSO;
    engine::Template _skillEquipUITemplate;  // the equipped-card view (a SkillEquipUI)
    PerCardType<int> _defaultSkillFrames{};
    std::vector<engine::Ref<engine::Image>> _cardFrames;
    std::vector<engine::Ref<engine::Image>> _glows;
    std::vector<engine::Ref<engine::Image>> _buttonBars;
    engine::Ref<engine::Image> _skillImage;
    engine::Ref<engine::Text> _skillName;
    engine::Ref<engine::Slider> _skillCardSlider;
    engine::Ref<engine::Text> _skillCardValueText;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::Button> _equipButton;
    engine::Ref<engine::Text> _equipText;
    std::vector<engine::Ref<engine::Image>> _starImages;
    PerCardType<glm::vec4> _glowColors{};
    PerCardType<glm::vec4> _buttonBarColors{};
    // The card's own button (pressing the card) and its highlight.
    engine::Ref<engine::Button> _cardButton;
    engine::Ref<engine::Toggle> _toggle;

    // A card view of `cardSO` from `cardTemplate` under `parent`. Its controls are
    // named after the card's id: "<Id>Card", "<Id>InfoButton", "<Id>EquipButton".
    static SkillHandler& CreateSkillCard(const SkillCardRef& cardSO,
                                         const engine::Template& cardTemplate,
                                         engine::Object& parent);

    // Shows the card in the first free slot without touching the equipped list (the
    // list already holds it); nothing when every slot is taken.
    void EquipSlot();
    // The equip button: equips into the first free slot, or unequips from its slot.
    void EquipButton_Func();
    // Opens the card's info popup.
    void InfoButton_Func();
    // Pressing the card: flips the highlight of the slot holding it.
    void SelectEquipSkill_Toggle();

    const SkillCardRef& GetCardSO() const { return _cardSO; }
    engine::Button* GetInfoButton() const { return _infoButton.Get(); }
    engine::Button* GetEquipButton() const { return _equipButton.Get(); }
    SkillInfoUI* GetSkillInfoUI() const;
    bool IsEquip() const { return _isEquip; }
    bool IsHighlighted() const { return _toggle && _toggle->IsOn(); }
    void SetHighlight(bool on);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Puts the card into `slot` and marks this view equipped.
    void FillSlot(EmptySkillSlotUI& slot);

    bool _isEquip = false;
    engine::Ref<SkillInfoUI> _skillInfoUI;
};

}  // namespace quadrant
