#pragma once
// One slot of the skill row, free or holding an equipped card; the add-slot view at the
// end of the row is the same class with a button that opens the add-slot panel. The
// slot's toggle is its highlight: turning it on or off highlights the collection card
// of the slot's card with it.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class SkillEquipUI;

class EmptySkillSlotUI : public engine::Component {
public:
    // The card in the slot; none while the slot is free.
    SkillCardRef SkillCardSO;
    // The equipped-card view inside the slot.
    engine::Ref<SkillEquipUI> EquipUI;
    // The placeholder shown while the slot is free; the add-slot view's price.
    engine::Ref<engine::Object> Text;

    // Set by the template: the slot's highlight, and the add-slot view's button.
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::Button> _addSlotButton;

    // Highlight (on) or stop highlighting (off) the card view of the slot's card;
    // nothing for a free slot.
    void SelectSkillButton_Func();
    void UnselectSkillButton_Func();
    // Flips the slot's highlight.
    void OnToggle();
    // Opens the controller's add-slot panel.
    void AddSlotPanelButton_Func();
    void DestroySelf();

    bool IsFree() const { return SkillCardSO == nullptr; }

protected:
    void OnCreate() override;
};

}  // namespace quadrant
