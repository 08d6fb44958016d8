/*
 * Each mesh is assembled from three pieces, flat quads, discs and lathed surfaces, which append to
 * the same vertex and index lists. A piece numbers its vertices from the list's size when it
 * starts, so pieces can be combined in any order. They share no vertices, which keeps the edges
 * between faces, sides and caps sharp. Indices have 16 bits, so a mesh must stay within 65536
 * vertices; a sphere of 64 segments has 33 * 65 = 2145.
 */
#include "engine/graphics/MeshGeometry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

MeshGeometry MeshGeometry::Build(MeshKind kind, int segments) {
    // Integer division does the rounding: 30 becomes 28, while 3 becomes 0 and is then raised to
    // 4.
    segments = std::max(segments / 4 * 4, kMinSegments);
    switch (kind) {
        case MeshKind::Cube:
            return Cube();
        case MeshKind::Sphere:
            return Sphere(segments);
        case MeshKind::Cylinder:
            return Cylinder(segments);
        case MeshKind::Cone:
            return Cone(segments);
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Capsule:
            return Capsule(segments);
    }
    return Cube();
}

std::uint16_t MeshGeometry::AddVertex(glm::vec3 position, glm::vec3 normal) {
    // The normal may have any length but zero, which cannot be normalized.
    vertices.push_back({position, glm::normalize(normal)});
    return static_cast<std::uint16_t>(vertices.size() - 1);
}

void MeshGeometry::AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// `right` and `up` are half extents: the corners lie at center ± right ± up, so the quad is twice
// as long as each.
void MeshGeometry::AddQuad(glm::vec3 center, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    // right x up must equal the normal for outward counter-clockwise winding.
    const auto a = AddVertex(center - right - up, normal);
    const auto b = AddVertex(center + right - up, normal);
    const auto c = AddVertex(center + right + up, normal);
    const auto d = AddVertex(center - right + up, normal);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// A fan around a centre vertex. Only the sign of normalY chooses the winding.
void MeshGeometry::AddDisc(float y, float radius, float normalY, int segments) {
    const glm::vec3 normal{0.0f, normalY, 0.0f};
    const auto center = AddVertex({0.0f, y, 0.0f}, normal);
    const auto first = static_cast<std::uint16_t>(vertices.size());
    // The rim's last vertex repeats the first, so `a + 1` below needs no wrap-around: 8 segments
    // give 9 rim vertices and 8 triangles.
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
        AddVertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint16_t>(first + i);
        const auto b = static_cast<std::uint16_t>(a + 1);
        // Angles grow from +X towards +Z; seen from above (+Y) that is clockwise.
        if (normalY > 0.0f) {
            AddTriangle(center, b, a);
        } else {
            AddTriangle(center, a, b);
        }
    }
}

// `rings` counts the bands between rings, so `profile` is asked for rings 0 to `rings` inclusive.
// It must return them from bottom to top, or the triangles would face inward.
template <typename Profile>
void MeshGeometry::AddLathe(int rings, int segments, Profile profile) {
    const auto first = static_cast<std::uint16_t>(vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const auto [radius, y, normalRadius, normalY] = profile(ring);
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
            const glm::vec3 around{std::cos(angle), 0.0f, std::sin(angle)};
            AddVertex(around * radius + glm::vec3{0.0f, y, 0.0f},
                      around * normalRadius + glm::vec3{0.0f, normalY, 0.0f});
        }
    }
    // A row has one vertex more than segments because the seam is stored twice. With 4 segments
    // the stride is 5: ring 1, i = 2 gives a = first + 7, b = 8, c = 12 and d = 13 past `first`.
    const int stride = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            // Ring index grows upwards, angle grows +X to +Z.
            const auto a = static_cast<std::uint16_t>(first + ring * stride + i);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + stride);
            const auto d = static_cast<std::uint16_t>(c + 1);
            // Where a ring shrinks to a point, at a pole or a tip, one of these two triangles
            // collapses to no area and the other still closes the surface.
            AddTriangle(a, c, d);
            AddTriangle(a, d, b);
        }
    }
}

namespace {
// AddLathe unpacks this by position, so the order of the fields matters.
struct RingProfile {
    float radius;
    float y;
    float normalRadius;
    float normalY;
};

// A point of a circle of `radius` around (0, centerY), at polar angle `theta` from -Y.
RingProfile OnCircle(float radius, float centerY, float theta) {
    // The point on the unit circle is also the outward normal. Theta 0 is the bottom with radius
    // 0, pi / 2 the widest ring and pi the top.
    const float r = std::sin(theta);
    const float y = -std::cos(theta);
    return {radius * r, centerY + radius * y, r, y};
}
}  // namespace

MeshGeometry MeshGeometry::Cube() {
    MeshGeometry m;
    const float h = 0.5f;
    const glm::vec3 x{h, 0, 0};
    const glm::vec3 y{0, h, 0};
    const glm::vec3 z{0, 0, h};
    // The two half edges are ordered so that their cross product is the normal: y x z = +x here,
    // and swapping them gives -x for the opposite face.
    m.AddQuad(x, y, z, {1, 0, 0});
    m.AddQuad(-x, z, y, {-1, 0, 0});
    m.AddQuad(y, z, x, {0, 1, 0});
    m.AddQuad(-y, x, z, {0, -1, 0});
    m.AddQuad(z, x, y, {0, 0, 1});
    m.AddQuad(-z, y, x, {0, 0, -1});
    return m;
}

// Rings pole to pole: the same angle a step as around the axis.
MeshGeometry MeshGeometry::Sphere(int segments) {
    MeshGeometry m;
    // Segments are a multiple of four, so the ring count is even and the middle ring lies on the
    // equator, where the sphere reaches its full 0.5.
    const int rings = segments / 2;
    m.AddLathe(rings, segments, [rings](int ring) {
        return OnCircle(0.5f, 0.0f, glm::pi<float>() * static_cast<float>(ring) / rings);
    });
    return m;
}

MeshGeometry MeshGeometry::Cylinder(int segments) {
    MeshGeometry m;
    // One band with purely horizontal normals; the discs bring their own rims with vertical ones.
    m.AddLathe(1, segments, [](int ring) {
        return RingProfile{0.5f, ring == 0 ? -0.5f : 0.5f, 1.0f, 0.0f};
    });
    m.AddDisc(0.5f, 0.5f, 1.0f, segments);
    m.AddDisc(-0.5f, 0.5f, -1.0f, segments);
    return m;
}

MeshGeometry MeshGeometry::Cone(int segments) {
    MeshGeometry m;
    // Side normals tilt up by the slope: the cone rises 1 over a radius of 0.5.
    const glm::vec2 slope = glm::normalize(glm::vec2{1.0f, 0.5f});
    // The tip is a whole ring of vertices at one point, each with the normal of its own direction,
    // so the shading runs smoothly around the cone up to the top.
    m.AddLathe(1, segments, [slope](int ring) {
        return RingProfile{ring == 0 ? 0.5f : 0.0f, ring == 0 ? -0.5f : 0.5f, slope.x, slope.y};
    });
    m.AddDisc(-0.5f, 0.5f, -1.0f, segments);
    return m;
}

MeshGeometry MeshGeometry::Plane() {
    MeshGeometry m;
    // The unit square in XZ with a face on the +Y side only; z x x = +y gives the winding.
    m.AddQuad({0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}, {0, 1, 0});
    return m;
}

MeshGeometry MeshGeometry::Capsule(int segments) {
    // Radius 0.25 and height 1: two hemispheres joined by a straight band. Each
    // hemisphere has a quarter of the segments as rings (at least two, so it stays round).
    MeshGeometry m;
    const float radius = 0.25f;
    const int half = std::max(segments / 4, 2);
    // Rings `half` and `half + 1` are both at the widest angle, one at y = -0.25 and one at 0.25,
    // and the band between them is the straight part. The `ring - 1` below repeats that angle:
    // with half = 8, rings 8 and 9 both have theta pi / 2, and ring 17 reaches pi at the top.
    m.AddLathe(2 * half + 1, segments, [=](int ring) {
        if (ring <= half) {
            const float theta = glm::half_pi<float>() * static_cast<float>(ring) / half;
            return OnCircle(radius, -0.25f, theta);
        }
        const float theta = glm::half_pi<float>() * static_cast<float>(ring - 1) / half;
        return OnCircle(radius, 0.25f, theta);
    });
    return m;
}

}  // namespace engine
