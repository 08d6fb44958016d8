/*
 * Builds cameras, lights and coloured shapes by one pattern: create a named object, place it, add
 * its component, set the fields that differ from the defaults. The engine creates the objects and
 * callers receive plain references. The glow variant goes through the ordinary shape builder and
 * then changes the material it got back.
 */
#include "game/scenes/SceneProps.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace quadrant::props {

engine::Object& MakeCamera(engine::Engine& e, const glm::vec3& position, const glm::vec3& target,
                           float fieldOfView) {
    engine::Object& o = e.CreateObject(engine::Camera::kMainCameraName);
    o.GetTransform().SetPosition(position);
    // The position has to be set first, because the direction to the target depends on where the
    // camera stands.
    o.GetTransform().LookAt(target);
    auto& cam = o.AddComponent<engine::Camera>();
    cam.fieldOfView = fieldOfView;
    cam.clearColor = {0.035f, 0.045f, 0.08f, 1.0f};
    cam.ambient = {0.22f, 0.24f, 0.32f};
    return o;
}

engine::Object& MakeSun(engine::Engine& e, const glm::vec3& eulerDegrees, float intensity) {
    engine::Object& o = e.CreateObject("Directional Light");
    // A directional light shines the same way everywhere, so only its rotation matters and no
    // position is set.
    o.GetTransform().SetEulerAngles(eulerDegrees);
    o.AddComponent<engine::Light>(engine::LightKind::Directional,
                                  glm::vec4(1.0f, 0.96f, 0.9f, 1.0f), intensity);
    return o;
}

engine::Object& MakePointLight(engine::Engine& e, const std::string& name,
                               const glm::vec3& position, const glm::vec4& color, float intensity,
                               float range, engine::Object* parent) {
    engine::Object& o = e.CreateObject(name, parent);
    // This is a world position even when a parent is given, unlike the shapes below, which are
    // placed in their parent's space.
    o.GetTransform().SetPosition(position);
    auto& l = o.AddComponent<engine::Light>(engine::LightKind::Point, color, intensity);
    l.range = range;
    return o;
}

engine::MeshRenderer& MakeShape(engine::Engine& e, const std::string& name, engine::MeshKind mesh,
                                const glm::vec3& position, const glm::vec3& scale,
                                const glm::vec4& color, engine::Object* parent,
                                const glm::vec4& emission) {
    engine::Object& o = e.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    // Every call makes a new material, so recolouring one shape leaves the others as they are,
    // even when they share a name.
    return o.AddComponent<engine::MeshRenderer>(
        mesh, std::make_shared<engine::Material>(name, color, emission));
}

engine::MeshRenderer& MakeGlow(engine::Engine& e, const std::string& name, engine::MeshKind mesh,
                               const glm::vec3& position, const glm::vec3& scale,
                               const glm::vec4& color, engine::Object* parent) {
    engine::MeshRenderer& r = MakeShape(e, name, mesh, position, scale, color, parent);
    // This affects the one shape only, since its material was made for it just above.
    r.material->unlit = true;
    return r;
}

}  // namespace quadrant::props
