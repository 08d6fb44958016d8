#pragma once
// Shared helpers for the physics tests: an engine that logs to memory, the fixed step,
// vector comparison and seeded random shapes.
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Geometry.h"

namespace engine::physics_test {

inline constexpr float kStep = 1.0f / 60.0f;

inline EngineOptions QuietOptions() {
    EngineOptions o;
    o.logToConsole = false;
    o.captureLog = true;
    return o;
}

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                          float tolerance = 1e-5f) {
    // The tolerance applies to each component and includes its limit; a NaN fails the comparison.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Signed distance from a point to a shape's surface, negative inside; written out here
// independently of the library's own distance functions.
inline float Distance(const glm::vec3& p, const Shape& shape) {
    if (const auto* s = std::get_if<Sphere>(&shape)) {
        return glm::length(p - s->center) - s->radius;
    }
    if (const auto* b = std::get_if<Box>(&shape)) {
        const glm::vec3 q =
            glm::abs(glm::conjugate(b->rotation) * (p - b->center)) - b->halfExtents;
        // Outside, the positive parts of q give the distance; inside, its largest component is the
        // nearest face. With half extents 1, the point (2, 2, 0) gives 1.414 and (0.2, 0, 0) gives
        // -0.8.
        return glm::length(glm::max(q, glm::vec3(0.0f))) +
               std::min(std::max({q.x, q.y, q.z}), 0.0f);
    }
    const auto& c = std::get<Capsule>(shape);
    const glm::vec3 ab = c.b - c.a;
    const float len2 = glm::dot(ab, ab);
    // A capsule with equal ends would divide by zero; t = 0 treats it as a sphere.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - c.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (c.a + ab * t)) - c.radius;
}

class RandomShapes {
public:
    explicit RandomShapes(unsigned seed) : rng_(seed) {}

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    // Both ends are included.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    glm::vec3 Point(float extent) {
        return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
    }
    glm::vec3 Direction() {
        while (true) {
            const glm::vec3 v = Point(1.0f);
            const float len = glm::length(v);
            // Dropping points outside the unit ball keeps directions from crowding towards the
            // cube's corners, and the lower bound avoids dividing by almost nothing. The number of
            // draws therefore varies.
            if (len > 0.1f && len <= 1.0f) {
                return v / len;
            }
        }
    }
    // Braces, unlike call parentheses, fix the order of the draws.
    glm::vec3 Extents(float lo, float hi) {
        return {Uniform(lo, hi), Uniform(lo, hi), Uniform(lo, hi)};
    }
    glm::quat Rotation() {
        // Drawn in its own statement because the order of call arguments is unspecified.
        const float angle = Uniform(0.0f, 6.2831853f);
        return glm::angleAxis(angle, Direction());
    }

    // A sphere, box or capsule around center with a size of about `size`.
    Shape Around(const glm::vec3& center, float size) {
        switch (Int(0, 2)) {
            case 0:
                return Sphere{center, Uniform(0.2f, 1.0f) * size};
            case 1:
                return Box{center, Extents(0.1f, 1.0f) * size, Rotation()};
            default: {
                const glm::vec3 axis = Direction();
                const glm::vec3 half = axis * Uniform(0.0f, 1.0f) * size;
                return Capsule{center - half, center + half, Uniform(0.1f, 0.6f) * size};
            }
        }
    }

private:
    std::mt19937 rng_;
};

}  // namespace engine::physics_test
