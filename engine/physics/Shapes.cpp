/*
 * Builds axis-aligned bounds for boxes and capsules and cuts rays against such bounds one axis at
 * a time. RayEntry seeds the interval that ClipRay narrows, then returns its near end.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <utility>

namespace engine {

Aabb Bounds(const Box& box) {
    // Each world axis sees the box's half extents projected through |rotation|.
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    glm::vec3 extent(0.0f);
    for (int j = 0; j < 3; ++j) {
        // Without abs, terms of opposite sign would cancel; half extents of 1 turned 45 degrees
        // about z reach 0.707 + 0.707 = 1.414 along x.
        extent += glm::abs(axes[j]) * box.halfExtents[j];
    }
    return {box.center - extent, box.center + extent};
}

Aabb Bounds(const Capsule& capsule) {
    const glm::vec3 r(capsule.radius);
    return {glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
}

Aabb Merge(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool ClipRay(const Ray& ray, const Aabb& box, float& tMin, float& tMax) {
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        if (d == 0.0f) {
            // Parallel to this slab: either always inside it or never.
            if (o < box.min[i] || o > box.max[i]) {
                return false;
            }
            continue;
        }
        float t1 = (box.min[i] - o) / d;
        float t2 = (box.max[i] - o) / d;
        // A negative d meets the max face first: o = 5, d = -1, slab 0 to 2 gives 5 and 3, swapped
        // to 3 and 5.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    return true;
}

std::optional<float> RayEntry(const Ray& ray, float maxDistance, const Aabb& box) {
    float tMin = 0.0f;
    float tMax = maxDistance;
    // The negated comparison also rejects a NaN maxDistance.
    if (!(maxDistance >= 0.0f) || !ClipRay(ray, box, tMin, tMax)) {
        return std::nullopt;
    }
    return tMin;
}

}  // namespace engine
