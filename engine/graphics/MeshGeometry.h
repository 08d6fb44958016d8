#pragma once
// Vertex and index data of the built-in meshes, generated in code. Triangles wind
// counter-clockwise around their outward normal (cross(b - a, c - a) points outward).
// Round meshes (sphere, cylinder, cone, capsule) are built with a given number of
// segments around their axis (a sphere has half as many rings pole to pole), so each
// can come in several levels of detail; cube and plane have one shape.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three a triangle

    static constexpr int kFullSegments = 32;
    static constexpr int kMinSegments = 4;

    // `segments` applies to round meshes only; it is rounded down to a multiple of four
    // (at least four), so the mesh touches its box on every axis.
    static MeshGeometry Build(MeshKind kind, int segments = kFullSegments);
    static bool IsRound(MeshKind kind) { return kind != MeshKind::Cube && kind != MeshKind::Plane; }

private:
    static MeshGeometry Cube();
    static MeshGeometry Sphere(int segments);
    static MeshGeometry Cylinder(int segments);
    static MeshGeometry Cone(int segments);
    static MeshGeometry Plane();
    static MeshGeometry Capsule(int segments);

    void AddQuad(glm::vec3 center, glm::vec3 right, glm::vec3 up, glm::vec3 normal);
    // A disc facing `normal` (+Y or -Y) at height y.
    void AddDisc(float y, float radius, float normalY, int segments);
    // Rows of rings around Y: profile(i) gives (radius, y) and the profile normal (r, y)
    // of ring i; consecutive rings are joined by quads.
    template <typename Profile>
    void AddLathe(int rings, int segments, Profile profile);
    void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    std::uint16_t AddVertex(glm::vec3 position, glm::vec3 normal);
};

}  // namespace engine
