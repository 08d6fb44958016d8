#pragma once
// Draws a frame's meshes: every built-in mesh at each level of detail once as an
// instanced batch of all its opaque draws, then blended draws back to front. Each draw
// takes the level of detail that fits its size on the screen, and a plane large on the
// screen is drawn as a grid of tiles. Lighting is ambient + directional lights + point
// and spot lights with a smooth falloff to their range, Blinn-Phong; each draw (or
// tile) is lit by the few point and spot lights that reach it (MeshLights).
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/CameraMatrices.h"
#include "engine/graphics/MeshDetail.h"
#include "engine/graphics/MeshLights.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlMeshPass {
public:
    static constexpr int kMaxDirectionalLights = 4;
    static constexpr int kMaxLocalLights = MeshLights::kMaxLights;

    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderFrame& frame, const CameraMatrices& camera);

private:
    // One instance as the vertex shader reads it (tightly packed).
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0, normal1, normal2;  // inverse-transpose of the model's 3x3
        glm::vec4 color;
        glm::vec4 emission;    // rgb; w = 1 for unlit
        glm::vec4 tile;        // the part of a plane drawn: centre x, z and size x, z
        std::uint32_t lights;  // MeshLights::Selection
        std::uint32_t lightCount;
    };
    struct Batch {
        std::size_t mesh;  // MeshSlot of the kind and level
        std::size_t first;
        std::size_t count;
    };
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    static constexpr std::size_t kMeshKinds = 6;
    static constexpr std::size_t kMeshSlots = kMeshKinds * MeshDetail::kLevels;
    static std::size_t MeshSlot(MeshKind kind, int level) {
        return static_cast<std::size_t>(kind) * MeshDetail::kLevels +
               static_cast<std::size_t>(level);
    }

    void CreateMesh(MeshKind kind, int level);
    void PointInstances(std::size_t first) const;
    void Gather(const RenderFrame& frame, const CameraMatrices& camera);
    void AddInstances(const MeshDraw& draw, std::size_t slot, const CameraMatrices& camera,
                      std::vector<Batch>& batches);
    void SetLights(const RenderFrame& frame, const CameraMatrices& camera) const;
    void DrawBatches(const std::vector<Batch>& batches) const;

    GlProgram program_;
    std::array<MeshBuffers, kMeshSlots> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::vector<Batch> opaque_;
    std::vector<Batch> blended_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> slots_;  // mesh slot of each of the frame's draws
    MeshLights lights_;
};

}  // namespace engine
