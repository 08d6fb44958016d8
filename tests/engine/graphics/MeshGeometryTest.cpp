#include "engine/graphics/MeshGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct MeshCase {
    MeshKind kind;
    const char* name;
    glm::vec3 halfExtent;
};

TEST(MeshGeometryTest, MeshesFitTheirBoxAndFaceOutwards) {
    const MeshCase cases[] = {
        {MeshKind::Cube, "cube", {0.5f, 0.5f, 0.5f}},
        {MeshKind::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
        {MeshKind::Cylinder, "cylinder", {0.5f, 0.5f, 0.5f}},
        {MeshKind::Cone, "cone", {0.5f, 0.5f, 0.5f}},
        {MeshKind::Plane, "plane", {0.5f, 0.0f, 0.5f}},
        {MeshKind::Capsule, "capsule", {0.25f, 0.5f, 0.25f}},
    };
    for (const MeshCase& c : cases) {
        const MeshGeometry mesh = MeshGeometry::Build(c.kind);
        ASSERT_FALSE(mesh.indices.empty()) << c.name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
        glm::vec3 lo{1e9f};
        glm::vec3 hi{-1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
            // Every shape is convex around its centre; the plane faces +Y.
            if (c.kind == MeshKind::Plane) {
                EXPECT_GT(v.normal.y, 0.99f);
            } else {
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << c.name;
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << c.name << " axis " << axis;
        }
        // Winding agrees with the normals, which is what back-face culling relies on.
        int triangles = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-7f) {
                continue;  // the collapsed triangles at a pole
            }
            ++triangles;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
                << c.name << " triangle " << i / 3;
        }
        EXPECT_GE(triangles, 2) << c.name;
    }
}

}  // namespace
}  // namespace engine
