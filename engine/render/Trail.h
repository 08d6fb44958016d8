#pragma once
// A trail behind a moving object: the object's world positions over the last `Time()`
// seconds of game time, drawn as a ribbon from the oldest point (tail colour) to the
// object itself (head colour). It follows the time scale: at half speed a trail is
// twice as long in real time, and a paused game freezes it.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SlotList.h"

namespace engine {

struct TrailPoint {
    glm::vec3 position{0.0f};
    double time = 0.0;  // game time it was recorded at
};

class Trail : public Component {
public:
    Trail() = default;
    explicit Trail(float seconds) : time_(seconds) {}

    float width = 0.1f;
    glm::vec4 headColor{1.0f};
    glm::vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;  // a new point once the object moved this far
    bool emitting = true;             // false: records nothing new, old points expire

    // The trail duration: how long a point stays, in game seconds.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    void Clear() { points_.clear(); }
    // Oldest first; points past their time may remain until the next frame's update.
    const std::vector<TrailPoint>& Points() const { return points_; }

    // Drops expired points and records where the object is. The render system calls it
    // every frame after the late updates, once routines and tweens have moved the
    // object, also in the frame the trail was created in.
    void Advance();
    // Nothing when fewer than two points are young enough.
    void AppendDraw(std::vector<RibbonDraw>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SlotList<Trail>;
    double Now() const;

    std::vector<TrailPoint> points_;
    float time_ = 1.0f;
    int renderSlot_ = -1;
};

}  // namespace engine
