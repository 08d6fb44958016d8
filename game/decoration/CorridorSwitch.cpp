/*
 * An accepted trigger re-arms the partner before this switch moves the corridor and turns itself
 * off, so the two fire alternately.
 */
#include "game/decoration/CorridorSwitch.h"

namespace quadrant {

void CorridorSwitch::OnCreate() {
    TakeParts();
}

void CorridorSwitch::TakeParts() {
    if (player && !charCtrl)
        charCtrl =
            engine::Ref<engine::CapsuleCollider>(player->GetComponent<engine::CapsuleCollider>());
    PartnerSwitch();
}

void CorridorSwitch::OnTriggerEnter(engine::Object& other) {
    if (other.Name() != "player" || isTriggered)
        return;
    TakeParts();
    // Set before the corridor moves, so a trigger raised during the move finds this switch already
    // spent.
    isTriggered = true;
    if (engine::Object* partner = PartnerObject())
        partner->SetActive(true);
    if (CorridorSwitch* partner = PartnerSwitch())
        partner->isTriggered = false;
    MoveCorridor();
    GetObject().SetActive(false);
}

}  // namespace quadrant
