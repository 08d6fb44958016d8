#pragma once
// The first of the looping corridor's pair of switches: it puts the corridor in its
// first place and turn under the figure, and the figure starts riding the corridor.
#include "game/decoration/CorridorSwitch.h"

namespace quadrant {

class SwitchMoveCorridor2;

class SwitchMoveCorridor1 : public CorridorSwitch {
public:
    // The corridor's place, in its parent's space, and its world rotation after this
    // switch fired.
    static constexpr glm::vec3 kCorridorPosition{12.4f, 111.6f, -77.9f};
    static constexpr glm::vec3 kCorridorEuler{0.0f, 0.0f, 0.0f};

    engine::Ref<engine::Object> switch2;

protected:
    engine::Object* PartnerObject() const override { return switch2.Get(); }
    CorridorSwitch* PartnerSwitch() override;
    void MoveCorridor() override;

private:
    engine::Ref<SwitchMoveCorridor2> switch2Ref;
};

}  // namespace quadrant
