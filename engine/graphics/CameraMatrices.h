#pragma once
// The view and projection of a frame's camera in the left-handed world (+Z forward),
// and the projection of world points to screen pixels for world-anchored text.
#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec2 screenSize{1.0f};

    static CameraMatrices From(const CameraDraw& camera, int width, int height);

    // Pixel position (origin top-left) of a world point; false when it is behind the
    // camera.
    bool ToScreen(glm::vec3 world, glm::vec2& pixel) const;
    // Distance along the view direction, for sorting blended draws.
    float Depth(glm::vec3 world) const { return glm::dot(world - position, forward); }
};

}  // namespace engine
