#pragma once
// The skill page of the main menu, built into a page object the menu provides: the
// row of equipped slots with its counter, the card collection, the add-slot panel and
// the card popups, run by a SkillEquipController.
//
// Stable control names for scripts: the slots "SkillSlot1", "SkillSlot2", ..., the
// row's end "AddSkillSlot" (or "LockedSkillSlot"), the counter "SkillSlotCounterText";
// per card "<Id>Card", "<Id>InfoButton" and "<Id>EquipButton" (e.g.
// "ShockBombEquipButton"), the locked cards "<Id>LockedCard"; the panel "AddSlotPanel"
// with "AddSlotPanelReqText", "AddSlotButton" and "AddSlotPanelCloseButton"; the popup
// "SkillInfoPopup" with "SkillInfoCloseButton" and the greyed "SkillInfoUpgradeButton".
#include "engine/core/Engine.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class SkillEquipController;

// Builds the page into `page` with the game's cards (GameAssets/SkillCards.json).
SkillEquipController& BuildSkillPage(engine::Object& page);
// The same with the given cards.
SkillEquipController& BuildSkillPage(engine::Object& page, const SkillCards& cards);

}  // namespace quadrant
