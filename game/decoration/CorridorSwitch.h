#pragma once
// What the two trigger switches of a looping corridor share: when the walking figure
// (the object named "player") enters a switch, the switch fires once: it switches its
// partner's object on and re-arms the partner, moves the corridor its own way, and
// switches its own object off until the partner fires in turn. Any other object, or
// the figure at a switch that has fired, changes nothing.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace quadrant {

class CorridorSwitch : public engine::Component {
public:
    bool isTriggered = false;
    engine::Ref<engine::Object> corridor;
    engine::Ref<engine::Object> player;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Object& other) override;

    // The partner switch's object, and its switch (taken from that object when first
    // asked for and found).
    virtual engine::Object* PartnerObject() const = 0;
    virtual CorridorSwitch* PartnerSwitch() = 0;
    virtual void MoveCorridor() = 0;

    // The figure's capsule. The corridor's and the figure's transforms are reached
    // through the Refs above, so a destroyed object is never touched.
    engine::Ref<engine::CapsuleCollider> charCtrl;

private:
    // Takes the capsule and the partner's switch from the objects above, when they are
    // set: at creation, or at the first trigger for a switch wired after it was made.
    void TakeParts();
};

}  // namespace quadrant
