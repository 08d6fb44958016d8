#pragma once
// Collider components: a sphere, box or capsule in the object's local space, on the
// object's layer. A collider marked as a trigger reports objects entering and leaving
// it (OnTriggerEnter / OnTriggerExit on the components of both objects) and is not
// hit by ray casts unless asked for. Colliders follow their object as it and its
// parents move, turn and scale.
//
// A collider is in the physics world exactly while it is enabled and its object is
// active: switching either off (or returning the object to its pool) takes it out
// silently, with no leaving notice for what it was touching.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Geometry.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset

    // The collider's shape in world space, from its object's current transform. The
    // centre offset goes through the full local-to-world matrix; sizes take the lossy
    // scale (see each shape for how).
    virtual Shape WorldShape() const = 0;
    int Layer() const;

protected:
    // What the world shape depends on besides the transform, so that the physics world
    // can tell cheaply whether a collider needs a new shape.
    struct Settings {
        glm::vec3 center{0.0f};
        glm::vec4 size{0.0f};
        bool operator==(const Settings&) const = default;
    };
    virtual Settings CurrentSettings() const = 0;
    // Puts the world shape into `shape` and returns its bounds: what the physics world
    // takes of a collider that moved, every frame for a walking crowd.
    virtual Aabb TakeWorldShape(Shape& shape) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::uint32_t physicsId_ = 0;  // 0: not registered
};

// Radius times the largest absolute lossy scale, so it stays a sphere under any scale.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius(radius) {}
    float radius = 0.5f;
    Shape WorldShape() const override;

protected:
    Settings CurrentSettings() const override { return {center, {radius, 0.0f, 0.0f, 0.0f}}; }
    Aabb TakeWorldShape(Shape& shape) const override;

private:
    Sphere WorldSphere() const;
    Sphere PlacedSphere() const;
};

// Half extents times the absolute lossy scale, turned with the object.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size(size) {}
    glm::vec3 size{1.0f};  // full edge lengths, local
    Shape WorldShape() const override;

protected:
    Settings CurrentSettings() const override { return {center, glm::vec4(size, 0.0f)}; }
};

// Along the local axis `direction`: height times that axis' scale, radius times the
// larger of the other two. A capsule shorter than its two caps is a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
        : radius(radius), height(height), direction(direction) {}
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // local axis: 0 = x, 1 = y, 2 = z
    Shape WorldShape() const override;

protected:
    Settings CurrentSettings() const override {
        return {center, {radius, height, static_cast<float>(direction), 0.0f}};
    }
};

}  // namespace engine
