/*
 * Looks its partner up once and keeps it, then places the corridor and makes the figure its child.
 */
#include "game/decoration/SwitchMoveCorridor1.h"

#include "game/decoration/SwitchMoveCorridor2.h"

namespace quadrant {

CorridorSwitch* SwitchMoveCorridor1::PartnerSwitch() {
    if (switch2 && !switch2Ref)
        switch2Ref = engine::Ref<SwitchMoveCorridor2>(switch2->GetComponent<SwitchMoveCorridor2>());
    return switch2Ref.Get();
}

void SwitchMoveCorridor1::MoveCorridor() {
    if (!corridor)
        return;
    engine::Transform& c = corridor->GetTransform();
    c.SetLocalPosition(kCorridorPosition);
    c.SetEulerAngles(kCorridorEuler);
    // Attached only after the corridor is placed; a child would be carried along by the jump.
    if (player)
        player->SetParent(corridor.Get());
}

}  // namespace quadrant
