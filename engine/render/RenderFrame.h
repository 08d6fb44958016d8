#pragma once
// What one frame draws of the 3D world, gathered from the scene by the render module
// and handed to a renderer backend (with the user interface's draws, which the ui
// module gathers). Plain data: the backend needs to know nothing of objects or
// components, and the scene needs to know nothing of OpenGL.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The built-in meshes every renderer can draw. Each is centred on its origin and
// fits in a unit box (cylinder/cone/capsule stand along +Y; plane lies in XZ, 1 x 1,
// facing +Y).
enum class MeshKind : std::uint8_t { Cube, Sphere, Cylinder, Cone, Plane, Capsule };

// World space is left-handed: +X right, +Y up, +Z forward (into the screen for a
// camera that looks along +Z).
struct MeshDraw {
    MeshKind mesh = MeshKind::Cube;
    glm::mat4 model{1.0f};
    glm::vec4 baseColor{1.0f};  // rgb + alpha (alpha < 1 draws blended)
    glm::vec3 emission{0.0f};   // added after lighting, not lit
    bool unlit = false;         // draw baseColor flat (tracers, glows)
};

enum class LightKind : std::uint8_t { Directional, Point, Spot };

struct LightDraw {
    LightKind kind = LightKind::Point;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // directional and spot
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;          // point and spot: light reaches zero at this distance
    float spotAngleDegrees = 45;  // spot: full cone angle
};

// Camera-facing coloured quads: particles, trail segments are drawn as ribbons below.
struct BillboardDraw {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 color{1.0f};
    bool additive = true;
};

// A ribbon through world points, fading along its length (trails, tracers).
struct RibbonDraw {
    std::vector<glm::vec3> points;  // oldest first
    float width = 0.1f;
    glm::vec4 headColor{1.0f};  // at the newest point
    glm::vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};
};

// World-anchored text (floating damage numbers, labels) drawn after the 3D pass,
// projected to the screen; size in pixels.
struct WorldTextDraw {
    std::string text;
    glm::vec3 position{0.0f};
    float fontSize = 28.0f;
    glm::vec4 color{1.0f};
    bool bold = true;
};

struct CameraDraw {
    glm::vec3 position{0.0f, 10.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its local +Z
    float fieldOfViewDegrees = 60.0f;            // vertical
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    glm::vec4 clearColor{0.05f, 0.06f, 0.09f, 1.0f};
    glm::vec3 ambient{0.25f, 0.25f, 0.3f};
};

struct RenderFrame {
    int width = 720;  // pixels of the target
    int height = 1280;
    CameraDraw camera;
    std::vector<MeshDraw> meshes;
    std::vector<LightDraw> lights;
    std::vector<BillboardDraw> billboards;
    std::vector<RibbonDraw> ribbons;
    std::vector<WorldTextDraw> worldTexts;

    void Clear() {
        meshes.clear();
        lights.clear();
        billboards.clear();
        ribbons.clear();
        worldTexts.clear();
    }
};

}  // namespace engine
