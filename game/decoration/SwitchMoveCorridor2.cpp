#include "game/decoration/SwitchMoveCorridor2.h"

#include "game/decoration/SwitchMoveCorridor1.h"

namespace quadrant {

CorridorSwitch* SwitchMoveCorridor2::PartnerSwitch() {
    if (switch1 && !switch1Ref)
        switch1Ref = engine::Ref<SwitchMoveCorridor1>(switch1->GetComponent<SwitchMoveCorridor1>());
    return switch1Ref.Get();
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
