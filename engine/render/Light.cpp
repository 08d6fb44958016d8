/*
 * Copies the component's settings and world placement into a plain LightDraw, and keeps the light
 * registered with the RenderSystem while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"

namespace engine {

LightDraw Light::ToDraw() const {
    const Transform& t = GetTransform();
    LightDraw d;
    d.kind = kind;
    d.position = t.Position();
    d.direction = t.Forward();
    d.color = glm::vec3(color);
    d.intensity = intensity;
    d.range = range;
    d.spotAngleDegrees = spotAngle;
    return d;
}

void Light::OnEnable() {
    RenderSystem::Install(GetEngine()).Add(*this);
}

void Light::OnDisable() {
    // Find may return null, and then there is nothing to unregister from.
    if (auto* rs = RenderSystem::Find(GetEngine()))
        rs->Remove(*this);
}

}  // namespace engine
