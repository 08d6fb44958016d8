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

// The centre alone, for a sphere; the common case of an object at the root with no
// offset is its position (what the full matrix gives for a zero offset, without building
// the matrix).
glm::vec3 CenterOf(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    if (!t.Parent() && collider.center == glm::vec3(0.0f)) {
        return t.LocalPosition();
    }
    return glm::vec3(t.LocalToWorldMatrix() * glm::vec4(collider.center, 1.0f));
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

Shape SphereCollider::WorldShape() const {
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    return Sphere{CenterOf(*this), std::abs(radius) * MaxComponent(scale)};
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
