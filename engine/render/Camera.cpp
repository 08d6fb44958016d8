/*
 * Converts between world space and screen pixels directly from the field of view, without a
 * projection matrix. Both directions go through ViewSlope, so they undo each other only when given
 * the same screenSize and an unchanged camera. While enabled, the camera is registered with the
 * RenderSystem, which is also where Main finds it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Half extents of the view at depth 1: x = tan(fov/2) * aspect, y = tan(fov/2).
glm::vec2 ViewSlope(float fieldOfViewDegrees, const glm::vec2& screenSize) {
    // At 90 degrees tanHalf is 1, so a 1600 x 800 screen gives a slope of (2, 1). The lower bound
    // on the height avoids dividing by zero.
    const float tanHalf = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
    return {tanHalf * aspect, tanHalf};
}

// Screen pixels to a camera-space direction with z = 1.
glm::vec3 ScreenToViewDirection(const glm::vec2& screen, const glm::vec2& screenSize,
                                glm::vec2 slope) {
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    const float ndcX = screen.x / size.x * 2.0f - 1.0f;
    // Pixel y grows downward and view y upward, hence the flip: y = 0 gives +1 and the bottom edge
    // gives -1.
    const float ndcY = 1.0f - screen.y / size.y * 2.0f;
    return {ndcX * slope.x, ndcY * slope.y, 1.0f};
}

}  // namespace

Camera* Camera::Main() {
    Engine* e = Engine::TryCurrent();
    return e ? Main(*e) : nullptr;
}

Camera* Camera::Main(Engine& engine) {
    RenderSystem* rs = RenderSystem::Find(engine);
    return rs ? rs->MainCamera() : nullptr;
}

CameraDraw Camera::ToDraw() const {
    CameraDraw d;
    d.position = GetTransform().Position();
    d.rotation = GetTransform().Rotation();
    d.fieldOfViewDegrees = fieldOfView;
    d.nearPlane = nearClip;
    d.farPlane = farClip;
    d.clearColor = clearColor;
    d.ambient = ambient;
    return d;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    const Transform& t = GetTransform();
    // Undoes the camera's translation, then its rotation. Scale is not part of this.
    const glm::vec3 view = glm::inverse(t.Rotation()) * (world - t.Position());
    const glm::vec2 slope = ViewSlope(fieldOfView, screenSize);
    const float depth = view.z;
    // Keeps the divisions finite for a point in the camera's own plane. The returned z is still
    // the real depth.
    const float safe = std::abs(depth) < 1e-6f ? 1e-6f : depth;
    const float ndcX = view.x / (safe * slope.x);
    const float ndcY = view.y / (safe * slope.y);
    return {(ndcX + 1.0f) * 0.5f * screenSize.x, (1.0f - ndcY) * 0.5f * screenSize.y, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const {
    const Transform& t = GetTransform();
    const glm::vec3 dir =
        ScreenToViewDirection(glm::vec2(screen), screenSize, ViewSlope(fieldOfView, screenSize));
    // dir has z = 1, so multiplying by screen.z gives a point at that depth along the forward
    // axis, not at that distance from the camera.
    return t.Position() + t.Rotation() * (dir * screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const {
    const Transform& t = GetTransform();
    const glm::vec3 dir =
        ScreenToViewDirection(screen, screenSize, ViewSlope(fieldOfView, screenSize));
    Ray ray;
    // Uses dir before it is normalized: with z = 1 the origin lands on the flat near plane, even
    // towards the screen corners.
    ray.origin = t.Position() + t.Rotation() * (dir * nearClip);
    ray.direction = glm::normalize(t.Rotation() * dir);
    return ray;
}

void Camera::OnEnable() {
    RenderSystem::Install(GetEngine()).Add(*this);
}

void Camera::OnDisable() {
    // With no RenderSystem there is no list to leave, so nothing is done.
    if (auto* rs = RenderSystem::Find(GetEngine()))
        rs->Remove(*this);
}

}  // namespace engine
