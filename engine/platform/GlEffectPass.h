#pragma once
// Draws the frame's particles and trails after the meshes: camera-facing soft round
// billboards (blended ones far to near, then additive ones) and ribbons, camera-facing
// strips through their points whose colour fades from the tail to the head. Neither
// writes depth, so they glow over each other but hide behind solid meshes.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/graphics/CameraMatrices.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct RibbonVertex {
    glm::vec3 position;
    glm::vec4 color;
    float across;  // -1 at one edge, +1 at the other: edges fade out
};

class GlEffectPass {
public:
    GlEffectPass() = default;
    ~GlEffectPass();
    GlEffectPass(const GlEffectPass&) = delete;
    GlEffectPass& operator=(const GlEffectPass&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderFrame& frame, const CameraMatrices& camera);

    // Two triangles a segment, appended to `out`.
    static void BuildRibbon(const RibbonDraw& ribbon, const CameraMatrices& camera,
                            std::vector<RibbonVertex>& out);

private:
    struct Particle {
        glm::vec4 centerSize;
        glm::vec4 color;
    };
    void DrawBillboards(const RenderFrame& frame, const CameraMatrices& camera);
    void DrawParticles(std::size_t first, std::size_t count) const;
    void DrawRibbons(const RenderFrame& frame, const CameraMatrices& camera);

    GlProgram billboardProgram_;
    GlProgram ribbonProgram_;
    GLuint billboardVao_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint ribbonVao_ = 0;
    GLuint ribbonBuffer_ = 0;
    std::vector<Particle> particles_;
    std::vector<RibbonVertex> ribbonVertices_;
};

}  // namespace engine
