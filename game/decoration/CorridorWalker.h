#pragma once
// The walking figure of the looping corridor: it walks down the corridor it is given at
// a steady pace, facing the way the corridor runs, whether it rides the corridor or
// not. Its path is the corridor's own frame, so when a switch moves the corridor under
// it, the figure follows the corridor's new heading from then on.
#include "engine/core/Engine.h"

namespace quadrant {

class CorridorWalker : public engine::Component {
public:
    engine::Ref<engine::Object> _corridor;
    float _speed = 15.0f;  // corridor units a second, along the corridor
    float _slope = 0.0f;   // height lost per unit walked: a stairway down
    // The walkway's height at the corridor's z = 0; the figure keeps its feet on the
    // walkway, so no rounding or early switch can lift it off over many loops.
    float _groundHeight = 0.0f;
    // Legs that swing while walking, and how far (degrees).
    engine::Ref<engine::Object> _leftLeg;
    engine::Ref<engine::Object> _rightLeg;
    float _stride = 28.0f;

protected:
    void OnUpdate() override;

private:
    float _phase = 0.0f;
};

}  // namespace quadrant
