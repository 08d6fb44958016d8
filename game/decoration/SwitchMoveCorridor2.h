#pragma once
// The second switch of the looping corridor: when the walking figure (the object named
// "player") enters it, the corridor carries the figure back to the corridor's second
// place and turn, where the figure walks on by itself; the first switch is armed again
// and this one switches itself off until the first fires.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace quadrant {

class SwitchMoveCorridor1;

class SwitchMoveCorridor2 : public engine::Component {
public:
    static constexpr glm::vec3 kCorridorPosition{78.086f, 204.56f, -50.707f};
    static constexpr glm::vec3 kCorridorEuler{0.0f, -90.0f, 0.0f};

    bool isTriggered = false;
    engine::Ref<engine::Object> corridor;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> switch1;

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
    engine::Ref<SwitchMoveCorridor1> switch1Ref;
};

}  // namespace quadrant
