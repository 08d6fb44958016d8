#pragma once
// The first of a pair of trigger switches in a looping corridor: when the walking figure
// (the object named "player") enters it, the corridor jumps to its first place under the
// figure, the figure starts riding the corridor, and the partner switch is armed while
// this one switches itself off until the partner fires.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace quadrant {

class SwitchMoveCorridor2;

class SwitchMoveCorridor1 : public engine::Component {
public:
    // The corridor's place and world rotation after this switch fired, in the corridor's
    // parent's space.
    static constexpr glm::vec3 kCorridorPosition{12.4f, 111.6f, -77.9f};
    static constexpr glm::vec3 kCorridorEuler{0.0f, 0.0f, 0.0f};

    bool isTriggered = false;
    engine::Ref<engine::Object> corridor;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> switch2;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Object& other) override;

private:
    void MoveCorridor();
    // Takes the capsule and the partner's switch from the objects above, when they are
    // set: at creation, or at the first trigger for a switch wired after it was made.
    void TakeParts();

    // The corridor's and the figure's transforms are reached through the two Refs
    // above, so a destroyed object is never touched.
    engine::Ref<engine::CapsuleCollider> charCtrl;
    engine::Ref<SwitchMoveCorridor2> switch2Ref;
};

}  // namespace quadrant
