#pragma once
// Removes its object a fixed time after the object became active: the timed effects
// (a tap's mark, a banner, a burst without a pool) put it on their root.
#include "engine/core/Engine.h"

namespace quadrant {

class Destroy : public engine::Component {
public:
    Destroy() = default;
    explicit Destroy(float seconds) : timer(seconds) {}

    // Game seconds from becoming active to removal.
    float timer = 2.0f;

protected:
    void OnStart() override;
};

}  // namespace quadrant
