#pragma once
// Exact ray casts and overlap tests for the three collider shapes.
//
// Ray casts report where the ray first enters a shape, at a distance in [0, maxDistance]
// (a hit at exactly maxDistance counts). A ray whose origin is strictly inside a shape
// does not hit it: a turret muzzle buried in an enemy or a ray leaving a volume sees
// nothing there. A ray starting on the surface hits at distance 0 unless it points away.
// The normal is the outward surface normal at the hit point, unit length.
//
// Overlap tests treat touching shapes as overlapping.
#include <optional>
#include <variant>

#include "engine/physics/Shapes.h"

namespace engine {

struct RayHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

using Shape = std::variant<Sphere, Box, Capsule>;

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Sphere& sphere);
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Box& box);
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Capsule& capsule);
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Shape& shape);

bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& sphere, const Box& box);
bool Overlaps(const Sphere& sphere, const Capsule& capsule);
bool Overlaps(const Box& a, const Box& b);
bool Overlaps(const Box& box, const Capsule& capsule);
bool Overlaps(const Capsule& a, const Capsule& b);
inline bool Overlaps(const Box& box, const Sphere& sphere) {
    return Overlaps(sphere, box);
}
inline bool Overlaps(const Capsule& capsule, const Sphere& sphere) {
    return Overlaps(sphere, capsule);
}
inline bool Overlaps(const Capsule& capsule, const Box& box) {
    return Overlaps(box, capsule);
}
bool Overlaps(const Shape& a, const Shape& b);

Aabb Bounds(const Shape& shape);

// Distance from a point to the shape's surface, negative inside (the depth). A point
// moving by d changes it by at most d, which makes it a bound on how far something may
// move before an overlap test with the shape can change its answer.
float SignedDistance(const glm::vec3& point, const Shape& shape);

// Squared distances the overlap tests are built on, exposed for colliders that need a
// margin (for example "within reach of").
float DistanceSquared(const glm::vec3& point, const glm::vec3& segA, const glm::vec3& segB);
float DistanceSquared(const glm::vec3& point, const Box& box);
float SegmentDistanceSquared(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0,
                             const glm::vec3& b1);
float SegmentDistanceSquared(const glm::vec3& a, const glm::vec3& b, const Box& box);

}  // namespace engine
