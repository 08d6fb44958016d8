#pragma once
// World-space collision shapes and the axis-aligned boxes the broad phase sorts them by.
// Shapes are plain values: a collider computes its world shape from its transform each
// time it moves and hands it to the queries in Geometry.h.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A half-line from origin. Distances along it are world units, so direction must be
// unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// An oriented box: halfExtents along its own axes, turned about its centre by rotation
// (a unit quaternion).
struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation = glm::identity<glm::quat>();
};

// Every point within radius of the segment from a to b.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Inline: every moving sphere takes its bounds each frame.
inline Aabb Bounds(const Sphere& sphere) {
    const glm::vec3 r(sphere.radius);
    return {sphere.center - r, sphere.center + r};
}
Aabb Bounds(const Box& box);
Aabb Bounds(const Capsule& capsule);

Aabb Merge(const Aabb& a, const Aabb& b);
// Boxes that only touch overlap, so trigger contact and the exact tests agree at the edge.
// Inline: the broad phase and the trigger pass call it for every candidate.
inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// Narrows [tMin, tMax] (distances along the ray) to the part of it inside the box; false
// when nothing is left. Works for direction components of zero.
bool ClipRay(const Ray& ray, const Aabb& box, float& tMin, float& tMax);
// The distance at which the ray enters the box, 0 when it starts inside, if that is
// within maxDistance.
std::optional<float> RayEntry(const Ray& ray, float maxDistance, const Aabb& box);

}  // namespace engine
