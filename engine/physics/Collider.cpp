#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Where a collider sits in the world: its centre offset carried through the whole
// parent chain, the world rotation and the (absolute) lossy scale.
struct Placement {
    glm::vec3 center;
    glm::quat rotation;
    glm::vec3 scale;
};

Placement PlacementOf(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    const glm::vec4 center = t.LocalToWorldMatrix() * glm::vec4(collider.center, 1.0f);
    return {glm::vec3(center), t.Rotation(), glm::abs(t.LossyScale())};
}

float MaxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

int Collider::Layer() const {
    return GetObject().Layer();
}

void Collider::OnEnable() {
    PhysicsWorld::Install(GetEngine()).Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(GetEngine())) {
        world->Remove(*this);
    }
}

Aabb Collider::TakeWorldShape(Shape& shape) const {
    shape = WorldShape();
    return Bounds(shape);
}

Sphere SphereCollider::WorldSphere() const {
    const Transform& t = GetTransform();
    // Most moving spheres are at the root with no offset: the centre is the position and
    // the lossy scale the local scale, what the general way gives without the matrix.
    if (!t.Parent() && center == glm::vec3(0.0f)) {
        return {t.LocalPosition(), std::abs(radius) * MaxComponent(glm::abs(t.LocalScale()))};
    }
    return PlacedSphere();
}

Sphere SphereCollider::PlacedSphere() const {
    const Transform& t = GetTransform();
    const glm::vec3 c(t.LocalToWorldMatrix() * glm::vec4(center, 1.0f));
    return {c, std::abs(radius) * MaxComponent(glm::abs(t.LossyScale()))};
}

Shape SphereCollider::WorldShape() const {
    return WorldSphere();
}

Aabb SphereCollider::TakeWorldShape(Shape& shape) const {
    const Sphere sphere = WorldSphere();
    if (Sphere* held = std::get_if<Sphere>(&shape)) {
        *held = sphere;
    } else {
        shape = sphere;
    }
    return Bounds(sphere);
}

Shape BoxCollider::WorldShape() const {
    const Placement p = PlacementOf(*this);
    return Box{p.center, glm::abs(size) * 0.5f * p.scale, p.rotation};
}

Shape CapsuleCollider::WorldShape() const {
    const Placement p = PlacementOf(*this);
    const int axis = std::clamp(direction, 0, 2);
    const float r = std::abs(radius) * std::max(p.scale[(axis + 1) % 3], p.scale[(axis + 2) % 3]);
    const float halfHeight = std::abs(height) * 0.5f * p.scale[axis];
    // The straight part between the two cap centres; none left means a plain sphere.
    const float halfSegment = halfHeight - r;
    if (!(halfSegment > 0.0f)) {
        return Sphere{p.center, r};
    }
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 half = p.rotation * localAxis * halfSegment;
    return Capsule{p.center - half, p.center + half, r};
}

}  // namespace engine
