#pragma once
// A shock bomb's rocket: it climbs straight up to kBurstHeight in kRiseSeconds and
// bursts there, leaving its explosion and a destroying area, and is gone 0.1 s later.
#include "engine/core/Engine.h"

namespace quadrant {

class Rocket : public engine::Component {
public:
    static constexpr float kBurstHeight = 7.0f;
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kRemoveDelay = 0.1f;
    // The explosion stands this far above the burst.
    static constexpr float kExplosionRaise = 2.0f;

    engine::Template _destroyParticle;        // the explosion
    engine::Template _enemyAreaKillTemplate;  // the destroying area

    // Starts the climb; the burst follows on arrival.
    void Move();
    // The burst.
    void Patlat();
};

}  // namespace quadrant
