#pragma once
// Turns taps on the playing field into quarter-turn requests. A tap counts in the frame
// its press begins, when it is not over a control, a tower stands and no turn runs.
#include "engine/core/Event.h"
#include "game/core/StaticInstance.h"

namespace quadrant {

class InputSystem : public StaticInstance<InputSystem> {
public:
    // Raised for each accepted tap, with the input system as sender.
    engine::Event<InputSystem&> OnTurnRight;

    // Whether a press began in this frame (also when the turn itself was refused).
    bool Tap() const { return tap; }

protected:
    void OnUpdate() override;

private:
    bool tap = false;
};

}  // namespace quadrant
