#pragma once
// How a turret head turns toward its aim. Each frame's aim starts a turn of `seconds`
// (ease OutQuad) from wherever the head points when the turn begins, on the frame after
// the aim was taken; a newer turn takes over from the older ones, which an older turn
// of the same length would never outlast. So only the newest running turn and the aims
// not yet begun are kept: a handful of values per head instead of a tween per frame.
//
// Aim() during the frame's updates, Advance() once after them (after the tweens, so a
// head on a turning tower turns with it first).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"

namespace quadrant {

class HeadAim {
public:
    explicit HeadAim(float seconds) : seconds_(seconds) {}

    // Turn toward `point` (world space), beginning next frame.
    void Aim(const glm::vec3& point, std::int64_t frame);
    // Moves the head by `dt` seconds of every running turn; frame is the current frame.
    void Advance(engine::Transform& head, float dt, std::int64_t frame);
    // Turns begun and not finished, and aims waiting to begin.
    bool Turning() const { return !turns_.empty(); }

private:
    struct Turn {
        glm::vec3 point{0.0f};
        glm::quat from{1, 0, 0, 0};
        glm::quat to{1, 0, 0, 0};
        float elapsed = 0.0f;
        std::int64_t frame = 0;  // when it was aimed
        bool begun = false;
        bool done = false;
    };

    float seconds_;
    std::vector<Turn> turns_;  // oldest first
};

}  // namespace quadrant
