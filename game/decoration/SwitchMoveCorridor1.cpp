#include "game/decoration/SwitchMoveCorridor1.h"

#include "game/decoration/SwitchMoveCorridor2.h"

namespace quadrant {

void SwitchMoveCorridor1::OnCreate() {
    TakeParts();
}

void SwitchMoveCorridor1::TakeParts() {
    if (player && !charCtrl)
        charCtrl =
            engine::Ref<engine::CapsuleCollider>(player->GetComponent<engine::CapsuleCollider>());
    if (switch2 && !switch2Ref)
        switch2Ref = engine::Ref<SwitchMoveCorridor2>(switch2->GetComponent<SwitchMoveCorridor2>());
}

void SwitchMoveCorridor1::OnTriggerEnter(engine::Object& other) {
    if (other.Name() != "player" || isTriggered)
        return;
    TakeParts();
    isTriggered = true;
    if (switch2)
        switch2->SetActive(true);
    if (switch2Ref)
        switch2Ref->isTriggered = false;
    MoveCorridor();
    GetObject().SetActive(false);
}

void SwitchMoveCorridor1::MoveCorridor() {
    if (!corridor)
        return;
    engine::Transform& c = corridor->GetTransform();
    c.SetLocalPosition(kCorridorPosition);
    c.SetEulerAngles(kCorridorEuler);
    if (player)
        player->SetParent(corridor.Get());
}

}  // namespace quadrant
