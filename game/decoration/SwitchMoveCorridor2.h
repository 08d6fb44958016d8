#pragma once
// The second of the looping corridor's pair of switches: it carries the corridor and the
// figure back to the corridor's second place and turn, where the figure walks on by
// itself.
#include "game/decoration/CorridorSwitch.h"

namespace quadrant {

class SwitchMoveCorridor1;

class SwitchMoveCorridor2 : public CorridorSwitch {
public:
    static constexpr glm::vec3 kCorridorPosition{78.086f, 204.56f, -50.707f};
    static constexpr glm::vec3 kCorridorEuler{0.0f, -90.0f, 0.0f};

    engine::Ref<engine::Object> switch1;

protected:
    engine::Object* PartnerObject() const override { return switch1.Get(); }
    CorridorSwitch* PartnerSwitch() override;
    void MoveCorridor() override;

private:
    engine::Ref<SwitchMoveCorridor1> switch1Ref;
};

}  // namespace quadrant
