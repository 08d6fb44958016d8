#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

RayHit MakeHit(const Ray& ray, float distance, const glm::vec3& normal) {
    return {distance, ray.At(distance), normal};
}

// Parameter in [0, 1] of the point of segment a-b closest to p.
float ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance from a point to the box [-h, h] (box-local coordinates).
float LocalBoxDistanceSquared(const glm::vec3& p, const glm::vec3& h) {
    const glm::vec3 outside = glm::max(glm::abs(p) - h, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

glm::vec3 ToLocal(const Box& box, const glm::vec3& worldPoint) {
    return glm::conjugate(box.rotation) * (worldPoint - box.center);
}

// The ray's lateral entry into the round side of a capsule, if it enters between the
// two end spheres. Entries through the ends are found by the end spheres themselves.
std::optional<RayHit> RaycastCapsuleSide(const Ray& ray, float maxDistance, const Capsule& c) {
    const glm::vec3 axis = c.b - c.a;
    const float length = glm::length(axis);
    const glm::vec3 u = axis / length;
    const glm::vec3 m = ray.origin - c.a;
    const float mAlong = glm::dot(m, u);
    const float dAlong = glm::dot(ray.direction, u);
    // Work in the plane across the axis, where the side is a circle.
    const glm::vec3 mAcross = m - mAlong * u;
    const glm::vec3 dAcross = ray.direction - dAlong * u;
    const float a = glm::dot(dAcross, dAcross);
    const float r2 = c.radius * c.radius;
    const float outside = glm::dot(mAcross, mAcross) - r2;
    const float b = glm::dot(mAcross, dAcross);
    if (a <= 1e-12f || outside < 0.0f || b > 0.0f) {
        return std::nullopt;  // parallel to the axis, inside the tube, or heading away
    }
    // b^2 - a*outside, rewritten through the cross product to keep tangents exact.
    const glm::vec3 cross = glm::cross(mAcross, dAcross);
    const float discriminant = a * r2 - glm::dot(cross, cross);
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = std::max(0.0f, (-b - std::sqrt(discriminant)) / a);
    const float along = mAlong + t * dAlong;
    if (t > maxDistance || along < 0.0f || along > length) {
        return std::nullopt;
    }
    const glm::vec3 point = ray.At(t);
    return RayHit{t, point, glm::normalize(point - (c.a + u * along))};
}

}  // namespace

float DistanceSquared(const glm::vec3& point, const glm::vec3& segA, const glm::vec3& segB) {
    const glm::vec3 closest = segA + (segB - segA) * ClosestOnSegment(point, segA, segB);
    const glm::vec3 d = point - closest;
    return glm::dot(d, d);
}

float DistanceSquared(const glm::vec3& point, const Box& box) {
    return LocalBoxDistanceSquared(ToLocal(box, point), box.halfExtents);
}

float SegmentDistanceSquared(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0,
                             const glm::vec3& b1) {
    const glm::vec3 d1 = a1 - a0;
    const glm::vec3 d2 = b1 - b0;
    const glm::vec3 r = a0 - b0;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        return glm::dot(r, r);
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s works; start from 0 and let the clamps below fix t.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (a0 + d1 * s) - (b0 + d2 * t);
    return glm::dot(gap, gap);
}

float SegmentDistanceSquared(const glm::vec3& a, const glm::vec3& b, const Box& box) {
    // In box space the squared distance along the segment is convex and piecewise
    // quadratic: the pieces change only where the segment crosses a face plane. Minimise
    // each piece in closed form and keep the smallest.
    const glm::vec3 p = ToLocal(box, a);
    const glm::vec3 d = ToLocal(box, b) - p;
    const glm::vec3& h = box.halfExtents;
    float cuts[8] = {0.0f, 1.0f};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            continue;
        }
        for (const float face : {-h[i], h[i]}) {
            const float s = (face - p[i]) / d[i];
            if (s > 0.0f && s < 1.0f) {
                cuts[count++] = s;
            }
        }
    }
    // Insertion sort: at most eight values (std::sort here trips a false array-bounds
    // warning in optimised builds).
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) {
            std::swap(cuts[j - 1], cuts[j]);
        }
    }
    float best = kInfinity;
    for (int k = 0; k + 1 < count; ++k) {
        const float s0 = cuts[k];
        const float s1 = cuts[k + 1];
        const glm::vec3 mid = p + d * (0.5f * (s0 + s1));
        float num = 0.0f;
        float den = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(mid[i]) > h[i]) {
                const float face = mid[i] > 0.0f ? h[i] : -h[i];
                num += (p[i] - face) * d[i];
                den += d[i] * d[i];
            }
        }
        const float s = den > 0.0f ? std::clamp(-num / den, s0, s1) : s0;
        best = std::min(best, LocalBoxDistanceSquared(p + d * s, h));
    }
    return best;
}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Sphere& sphere) {
    const glm::vec3 m = ray.origin - sphere.center;
    const float r2 = sphere.radius * sphere.radius;
    const float outside = glm::dot(m, m) - r2;
    const float b = glm::dot(m, ray.direction);
    if (outside < 0.0f || b > 0.0f) {
        return std::nullopt;  // starts inside, or on/outside and heading away
    }
    // r^2 minus the squared distance from the centre to the line: exact for tangents.
    const glm::vec3 across = m - b * ray.direction;
    const float discriminant = r2 - glm::dot(across, across);
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > maxDistance) {
        return std::nullopt;
    }
    const glm::vec3 point = ray.At(t);
    const glm::vec3 out = point - sphere.center;
    const float len = glm::length(out);
    return RayHit{t, point, len > 0.0f ? out / len : -ray.direction};
}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Box& box) {
    // Slab test in the box's own frame; the entering slab gives the face and its normal.
    const glm::vec3 o = ToLocal(box, ray.origin);
    const glm::vec3 d = glm::conjugate(box.rotation) * ray.direction;
    float tNear = -kInfinity;
    float tFar = kInfinity;
    int faceAxis = -1;
    float faceSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        if (d[i] == 0.0f) {
            if (o[i] < -h || o[i] > h) {
                return std::nullopt;
            }
            continue;
        }
        // Moving towards +axis the ray enters through the -h face, and the reverse.
        const float enter = ((d[i] > 0.0f ? -h : h) - o[i]) / d[i];
        const float exit = ((d[i] > 0.0f ? h : -h) - o[i]) / d[i];
        if (enter > tNear) {
            tNear = enter;
            faceAxis = i;
            faceSign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        tFar = std::min(tFar, exit);
        if (tNear > tFar) {
            return std::nullopt;
        }
    }
    // No entering face, or entering behind the origin: the origin is inside (or the box
    // lies behind the ray).
    if (faceAxis < 0 || tNear < 0.0f || tNear > maxDistance) {
        return std::nullopt;
    }
    glm::vec3 localNormal(0.0f);
    localNormal[faceAxis] = faceSign;
    return MakeHit(ray, tNear, box.rotation * localNormal);
}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Capsule& capsule) {
    const float r2 = capsule.radius * capsule.radius;
    if (DistanceSquared(ray.origin, capsule.a, capsule.b) < r2) {
        return std::nullopt;
    }
    // The capsule is its side tube plus two end spheres; the first entry into any of them
    // is the entry into the capsule.
    std::optional<RayHit> best = Raycast(ray, maxDistance, Sphere{capsule.a, capsule.radius});
    const glm::vec3 axis = capsule.b - capsule.a;
    if (glm::dot(axis, axis) > 0.0f) {
        const float limit = best ? best->distance : maxDistance;
        if (auto end = Raycast(ray, limit, Sphere{capsule.b, capsule.radius})) {
            best = end;
        }
        if (auto side = RaycastCapsuleSide(ray, best ? best->distance : maxDistance, capsule)) {
            best = side;
        }
    }
    return best;
}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Shape& shape) {
    return std::visit([&](const auto& s) { return Raycast(ray, maxDistance, s); }, shape);
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool Overlaps(const Sphere& sphere, const Box& box) {
    return DistanceSquared(sphere.center, box) <= sphere.radius * sphere.radius;
}

bool Overlaps(const Sphere& sphere, const Capsule& capsule) {
    const float r = sphere.radius + capsule.radius;
    return DistanceSquared(sphere.center, capsule.a, capsule.b) <= r * r;
}

bool Overlaps(const Box& a, const Box& b) {
    // Separating axis test over the 3 + 3 face normals and the 9 edge cross products,
    // in a's frame. The small bias on |R| keeps near-parallel edges, whose cross product
    // is almost zero, from reporting a false separation.
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    float rot[3][3];
    float absRot[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rot[i][j] = glm::dot(axesA[i], axesB[j]);
            absRot[i][j] = std::abs(rot[i][j]) + 1e-6f;
        }
    }
    const glm::vec3 offset = b.center - a.center;
    const glm::vec3 t(glm::dot(offset, axesA[0]), glm::dot(offset, axesA[1]),
                      glm::dot(offset, axesA[2]));
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absRot[i][0] + eb[1] * absRot[i][1] + eb[2] * absRot[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absRot[0][j] + ea[1] * absRot[1][j] + ea[2] * absRot[2][j];
        const float dist = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
        if (std::abs(dist) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absRot[i2][j] + ea[i2] * absRot[i1][j];
            const float rb = eb[j1] * absRot[i][j2] + eb[j2] * absRot[i][j1];
            const float dist = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
            if (std::abs(dist) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool Overlaps(const Box& box, const Capsule& capsule) {
    return SegmentDistanceSquared(capsule.a, capsule.b, box) <= capsule.radius * capsule.radius;
}

bool Overlaps(const Capsule& a, const Capsule& b) {
    const float r = a.radius + b.radius;
    return SegmentDistanceSquared(a.a, a.b, b.a, b.b) <= r * r;
}

bool Overlaps(const Shape& a, const Shape& b) {
    return std::visit([](const auto& x, const auto& y) { return Overlaps(x, y); }, a, b);
}

Aabb Bounds(const Shape& shape) {
    return std::visit([](const auto& s) { return Bounds(s); }, shape);
}

float SignedDistance(const glm::vec3& point, const Shape& shape) {
    if (const auto* sphere = std::get_if<Sphere>(&shape)) {
        return glm::length(point - sphere->center) - sphere->radius;
    }
    if (const auto* box = std::get_if<Box>(&shape)) {
        const glm::vec3 q = glm::abs(ToLocal(*box, point)) - box->halfExtents;
        const float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
        return outside + std::min(std::max({q.x, q.y, q.z}), 0.0f);
    }
    const auto& capsule = std::get<Capsule>(shape);
    return std::sqrt(DistanceSquared(point, capsule.a, capsule.b)) - capsule.radius;
}

}  // namespace engine
