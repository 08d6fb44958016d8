#pragma once
// The visual token a paying kill drops: it falls to the ground and is later gathered
// into the tower. Its value was paid when the enemy died, not when it is gathered.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace quadrant {

class Coin : public engine::Component {
public:
    static constexpr float kFallSeconds = 0.7f;
    static constexpr float kCollectSeconds = 0.4f;
    static inline const glm::vec3 kCollectPoint{-1.0f, 5.0f, -1.0f};

    // Down to height 0, keeping x and z.
    void FallToGround();
    // Flies to the gathering point above the tower and is destroyed on arrival.
    void ToCollect();
};

}  // namespace quadrant
