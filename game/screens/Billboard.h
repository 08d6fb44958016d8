#pragma once
// Turns its object, after every frame, to face the same way as the main camera: it looks
// along the camera's view direction (not at the camera's position), so flat things such
// as the enemy health bars and the colour glyphs read square-on wherever they stand.
//
// The facing is cheap when nothing moves: it is worked out again only when the camera
// has moved or turned, or when the world rotation of the object's parent changed, so a
// standing enemy's bar costs a few comparisons a frame.
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/Engine.h"

namespace quadrant {

class Billboard : public engine::Component {
public:
    // The main camera's object, found when the billboard is first active ("Main Camera").
    engine::Ref<engine::Object> cam;

protected:
    // Finds the camera and faces it at once, so a billboard made during a frame (a new
    // tower's glyphs) is drawn turned.
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Face();

    glm::quat _facing{1.0f, 0.0f, 0.0f, 0.0f};  // the world rotation to show
    glm::quat _parentSeen{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t _cameraSeen = 0;  // change counter when the facing was taken
    bool _faced = false;
};

}  // namespace quadrant
