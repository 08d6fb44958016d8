/*
 * Builds each mesh kind with several segment counts and checks the result as plain numbers,
 * without drawing anything. The first test walks the vertices for extent and normals, then the
 * triangles for winding. The second looks only at index lists, to see how the triangle count
 * follows the segment count. Each mesh is built afresh, so the tests share no state.
 */
#include "engine/graphics/MeshGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The expected box is centred on the origin, so one half extent per axis gives both limits. A zero
// marks an axis on which the mesh is flat, as y is for the plane.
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
        for (int segments : {32, 16, 12, 8, 4}) {
            // Adds the segment count to every failure below, since the messages themselves name
            // only the shape.
            SCOPED_TRACE(::testing::Message() << segments << " segments");
            const MeshGeometry mesh = MeshGeometry::Build(c.kind, segments);
            ASSERT_FALSE(mesh.indices.empty()) << c.name;
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
            // Starting inside out, the bounds are replaced by the first vertex. A mesh without
            // vertices would keep them and fail the extent check.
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
                    // A cube corner at (0.5, 0.5, 0.5) with normal +X gives 0.5. The plane needs
                    // its own check because it passes through the centre, where this product is
                    // zero.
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
                // The cross product points to the side from which a, b, d run counter-clockwise,
                // and its length is twice the area, so a triangle without area has no direction to
                // test.
                const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
                if (glm::length(face) < 1e-7f) {
                    continue;  // the collapsed triangles at a pole
                }
                ++triangles;
                // Corner normals differ on a curved surface, so their sum stands for the whole
                // triangle. Only the sign matters, hence no normalising.
                EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
                    << c.name << " triangle " << i / 3;
            }
            // Guards against a mesh whose triangles were all skipped as collapsed, which would
            // pass the winding check untested.
            EXPECT_GE(triangles, 2) << c.name;
        }
    }
}

// Round meshes get lighter with fewer segments (a sphere of n segments has about n x n
// triangles); cube and plane ignore the count.
TEST(MeshGeometryTest, FewerSegmentsMakeLighterRoundMeshes) {
    const struct {
        MeshKind kind;
        const char* name;
    } cases[] = {{MeshKind::Sphere, "sphere"},
                 {MeshKind::Cylinder, "cylinder"},
                 {MeshKind::Cone, "cone"},
                 {MeshKind::Capsule, "capsule"}};
    for (const auto& c : cases) {
        std::size_t previous = 0;
        // The counts must ascend, as each mesh is compared with the one before it.
        for (int segments : {4, 8, 12, 16, 32}) {
            const std::size_t triangles = MeshGeometry::Build(c.kind, segments).indices.size() / 3;
            EXPECT_GT(triangles, previous) << c.name << ", " << segments << " segments";
            previous = triangles;
        }
    }
    EXPECT_EQ(MeshGeometry::Build(MeshKind::Sphere, 32).indices.size() / 3, 32u * 32u);
    EXPECT_EQ(MeshGeometry::Build(MeshKind::Sphere, 8).indices.size() / 3, 8u * 8u);
    // Counts round down to a multiple of four, at least four.
    EXPECT_EQ(MeshGeometry::Build(MeshKind::Sphere, 11).indices,
              MeshGeometry::Build(MeshKind::Sphere, 8).indices);
    // One rounds down to zero and is then raised to four.
    EXPECT_EQ(MeshGeometry::Build(MeshKind::Sphere, 1).indices,
              MeshGeometry::Build(MeshKind::Sphere, 4).indices);
    for (MeshKind flat : {MeshKind::Cube, MeshKind::Plane}) {
        EXPECT_EQ(MeshGeometry::Build(flat, 4).indices, MeshGeometry::Build(flat, 32).indices);
    }
}

}  // namespace
}  // namespace engine
