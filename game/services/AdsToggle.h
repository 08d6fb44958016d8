#pragma once
// The main menu's ads switch: put it on a toggle's object. On means ads are shown; the
// choice is the stored preference "AdsToggle" (0 or absent for on, 1 for off), read by
// each run's ad manager when it starts. Without an advertising backend (--ads off) the
// toggle shows off and cannot be changed.
#include "engine/core/Component.h"

namespace quadrant {

class AdsToggle : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace quadrant
