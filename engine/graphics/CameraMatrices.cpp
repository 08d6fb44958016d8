/*
 * Builds a frame's view and projection from its camera, then uses their product to take world
 * points to pixels.
 */
#include "engine/graphics/CameraMatrices.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

CameraMatrices CameraMatrices::From(const CameraDraw& camera, int width, int height) {
    CameraMatrices m;
    m.position = camera.position;
    m.forward = glm::normalize(camera.rotation * glm::vec3{0.0f, 0.0f, 1.0f});
    m.up = glm::normalize(camera.rotation * glm::vec3{0.0f, 1.0f, 0.0f});
    m.right = glm::normalize(camera.rotation * glm::vec3{1.0f, 0.0f, 0.0f});
    // Sizes below 1 become 1, so a window of zero height cannot divide by zero in the aspect
    // ratio.
    m.screenSize = {static_cast<float>(std::max(width, 1)),
                    static_cast<float>(std::max(height, 1))};
    m.view = glm::lookAtLH(m.position, m.position + m.forward, m.up);
    m.projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfViewDegrees),
                              m.screenSize.x / m.screenSize.y, camera.nearPlane, camera.farPlane);
    m.viewProjection = m.projection * m.view;
    return m;
}

bool CameraMatrices::ToScreen(glm::vec3 world, glm::vec2& pixel) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // In this projection w is the depth along forward; at or behind the camera plane the division
    // would blow up or mirror the point, so pixel stays untouched.
    if (clip.w <= 1e-5f) {
        return false;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC y points up but pixel y down: at 800x600, ndc (0.5, 0.5) lands on (600, 150).
    pixel = {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y};
    return true;
}

}  // namespace engine
