/*
 * Connects a slot's toggle and button to their handlers at creation and passes highlight changes
 * on to the collection card view. That view is looked up through SkillEquipController::Instance at
 * each change, so the slot holds no reference to it, and a change with no card, controller or view
 * does nothing.
 */
#include "game/skills/EmptySkillSlotUI.h"

#include "engine/ui/Window.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillHandler.h"

namespace quadrant {

void EmptySkillSlotUI::OnCreate() {
    if (_toggle) {
        _toggle->OnOn.Subscribe(*this, [this] { SelectSkillButton_Func(); });
        _toggle->OnOff.Subscribe(*this, [this] { UnselectSkillButton_Func(); });
    }
    if (_addSlotButton)
        _addSlotButton->OnClick.Subscribe(*this, [this] { AddSlotPanelButton_Func(); });
}

void EmptySkillSlotUI::SelectSkillButton_Func() {
    if (!SkillCardSO || !SkillEquipController::Instance)
        return;
    if (SkillHandler* card = SkillEquipController::Instance->GetSkillHandler(SkillCardSO))
        card->SetHighlight(true);
}

void EmptySkillSlotUI::UnselectSkillButton_Func() {
    if (!SkillCardSO || !SkillEquipController::Instance)
        return;
    if (SkillHandler* card = SkillEquipController::Instance->GetSkillHandler(SkillCardSO))
        card->SetHighlight(false);
}

void EmptySkillSlotUI::OnToggle() {
    if (_toggle)
        _toggle->SetIsOn(!_toggle->IsOn());
}

void EmptySkillSlotUI::AddSlotPanelButton_Func() {
    if (SkillEquipController::Instance && SkillEquipController::Instance->AddSlotPanelWindow)
        SkillEquipController::Instance->AddSlotPanelWindow->Open();
}

void EmptySkillSlotUI::DestroySelf() {
    // LayoutSlotRow can still meet an object already asked to go, so a caller drops its references
    // to this slot before laying out the row.
    GetEngine().Destroy(GetObject());
}

}  // namespace quadrant
