#include "game/decoration/SwitchMoveCorridor2.h"

#include "game/decoration/SwitchMoveCorridor1.h"

namespace quadrant {

void SwitchMoveCorridor2::OnCreate() {
    TakeParts();
}

void SwitchMoveCorridor2::TakeParts() {
    if (player && !charCtrl)
        charCtrl =
            engine::Ref<engine::CapsuleCollider>(player->GetComponent<engine::CapsuleCollider>());
    if (switch1 && !switch1Ref)
        switch1Ref = engine::Ref<SwitchMoveCorridor1>(switch1->GetComponent<SwitchMoveCorridor1>());
}

void SwitchMoveCorridor2::OnTriggerEnter(engine::Object& other) {
    if (other.Name() != "player" || isTriggered)
        return;
    TakeParts();
    isTriggered = true;
    if (switch1)
        switch1->SetActive(true);
    if (switch1Ref)
        switch1Ref->isTriggered = false;
    MoveCorridor();
    GetObject().SetActive(false);
}

// The figure rides along: its capsule is off while it jumps, so the jump itself touches
// no trigger on the way.
void SwitchMoveCorridor2::MoveCorridor() {
    if (!corridor)
        return;
    if (charCtrl)
        charCtrl->SetEnabled(false);
    engine::Transform& c = corridor->GetTransform();
    c.SetLocalPosition(kCorridorPosition);
    c.SetEulerAngles(kCorridorEuler);
    if (charCtrl)
        charCtrl->SetEnabled(true);
    if (player)
        player->SetParent(nullptr);
}

}  // namespace quadrant
