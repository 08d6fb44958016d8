/*
 * Makes the materials, mesh parts and particle effects that models are put together from. Mesh,
 * Burst and ParticleGlow each create a named object, add one component to it, fill in its settings
 * and return a reference to that component, so a caller can adjust it further.
 */
#include "game/scenes/ModelParts.h"

namespace quadrant::props {

std::shared_ptr<engine::Material> Mat(const std::string& name, glm::vec4 color, glm::vec4 emission,
                                      bool unlit) {
    return std::make_shared<engine::Material>(name, color, emission, unlit);
}

engine::MeshRenderer& Mesh(engine::Engine& e, engine::Object& parent, const std::string& name,
                           engine::MeshKind kind, glm::vec3 position, glm::vec3 scale,
                           std::shared_ptr<engine::Material> material, glm::vec3 euler) {
    engine::Object& o = e.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.GetTransform().SetLocalEulerAngles(euler);
    // The pointer arrives by value and is moved on, so a caller that keeps its own copy can give
    // the same material to several parts.
    return o.AddComponent<engine::MeshRenderer>(kind, std::move(material));
}

engine::ParticleEffect& Burst(engine::Engine& e, engine::Object* parent, const std::string& name,
                              int count, float lifetime, float speedMin, float speedMax, float size,
                              glm::vec4 from, glm::vec4 to, float drag) {
    engine::Object& o = e.CreateObject(name, parent);
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.duration = 0.1f;
    p.burstCount = count;
    p.lifetime = lifetime;
    p.lifetimeVariation = 0.4f;
    p.startSpeedMin = speedMin;
    p.startSpeedMax = speedMax;
    p.startSize = size;
    p.endSize = 0.0f;
    p.startColor = from;
    p.endColor = to;
    p.drag = drag;
    p.destroyWhenDone = parent == nullptr;
    return p;
}

engine::ParticleEffect& ParticleGlow(engine::Engine& e, engine::Object& parent,
                                     const std::string& name, float rate, float lifetime,
                                     float size, glm::vec4 color, float spread, bool worldSpace) {
    engine::Object& o = e.CreateObject(name, &parent);
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.looping = true;
    p.duration = 1.0f;
    p.burstCount = 1;
    p.rate = rate;
    p.lifetime = lifetime;
    // Start speeds range from zero up to spread, so a spread of 0 gives the particles no start
    // speed at all.
    p.startSpeedMin = 0.0f;
    p.startSpeedMax = spread;
    p.startSize = size;
    // Particles shrink to 30 percent as they age, from 0.5 to 0.15 for example, while the colour
    // keeps its hue and only its alpha drops to zero.
    p.endSize = size * 0.3f;
    p.startColor = color;
    p.endColor = {color.x, color.y, color.z, 0.0f};
    p.worldSpace = worldSpace;
    return p;
}

}  // namespace quadrant::props
