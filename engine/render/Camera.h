#pragma once
// The view the frame is drawn from: a perspective camera looking along its object's +Z.
// Screen points are in pixels with the origin at the top-left corner; a screen point's
// z is the depth along the camera's forward axis, in world units.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SlotList.h"

namespace engine {

class Engine;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraName = "Main Camera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.0f;
    glm::vec4 clearColor{0.05f, 0.06f, 0.09f, 1.0f};
    glm::vec3 ambient{0.25f, 0.25f, 0.3f};

    // The enabled camera on the object named "Main Camera", else the first camera
    // enabled; null when there is none. Main() looks in the running engine.
    static Camera* Main();
    static Camera* Main(Engine& engine);

    CameraDraw ToDraw() const;

    // x, y in pixels (origin top-left), z = depth in front of the camera. A point
    // behind the camera has z < 0 and its x, y mean nothing.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
    // The inverse: screen.z is the depth of the world point wanted.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const;
    // From the near plane through the screen point; direction is unit length.
    Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SlotList<Camera>;
    int renderSlot_ = -1;
};

}  // namespace engine
