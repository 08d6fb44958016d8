#pragma once
// Draws a frame's meshes: every built-in mesh once as an instanced batch of all its
// opaque draws, then blended draws back to front. Lighting is ambient + directional
// lights + point and spot lights with a smooth falloff to their range, Blinn-Phong.
#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/CameraMatrices.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlMeshPass {
public:
    static constexpr int kMaxDirectionalLights = 4;
    static constexpr int kMaxLocalLights = 16;  // point and spot; later ones are left out

    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderFrame& frame, const CameraMatrices& camera);

private:
    // One instance as the vertex shader reads it (tightly packed floats).
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0, normal1, normal2;  // inverse-transpose of the model's 3x3
        glm::vec4 color;
        glm::vec4 emission;  // rgb; w = 1 for unlit
    };
    struct Batch {
        MeshKind mesh;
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

    void CreateMesh(MeshKind kind);
    void PointInstances(std::size_t first) const;
    void Gather(const RenderFrame& frame, const CameraMatrices& camera);
    void SetLights(const RenderFrame& frame, const CameraMatrices& camera) const;
    void DrawBatches(const std::vector<Batch>& batches) const;

    GlProgram program_;
    std::array<MeshBuffers, kMeshKinds> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::vector<Batch> opaque_;
    std::vector<Batch> blended_;
    std::vector<std::size_t> order_;
};

}  // namespace engine
