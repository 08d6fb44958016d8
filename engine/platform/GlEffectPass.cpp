/*
 * Draws a frame's see-through effects, camera-facing particles and ribbon strips, in world space.
 * Init builds both programs and vertex layouts once and must succeed before Draw. Each Draw sets
 * the shared depth and blend state, then DrawRibbons and DrawBillboards each build their vertices
 * on the CPU, refill one streaming buffer and issue their calls. Ribbons go first, so particles
 * blend over them whatever their depths. All of it needs the GL context to be current.
 */
#include "engine/platform/GlEffectPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
// Spreads a corner from -1..1 along the camera's right and up axes, so the quad always faces the
// view. The 0.5 makes the size in w the full width: a size of 2 puts the edges 1 unit from the
// centre.
constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aCenterSize.w);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Turns the square into a soft disc: alpha is full at the centre and 0 from the unit circle
// outwards. Halfway out, fade is 1 - 0.25 = 0.75, so alpha is scaled by 0.5625.
constexpr const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float fade = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * fade * fade);
}
)";

// Positions arrive in world space, already widened by BuildRibbon. aAcross is -1 on one edge and 1
// on the other, and its interpolated value tells the fragment shader how near the edge it is.
constexpr const char* kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vAcross;
void main() {
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kRibbonFragment = R"(
in vec4 vColor;
in float vAcross;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(1.0, 0.5, abs(vAcross)));
}
)";

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlEffectPass::~GlEffectPass() {
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteVertexArrays(1, &ribbonVao_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteBuffers(1, &ribbonBuffer_);
}

bool GlEffectPass::Init(std::string& error) {
    // Both programs are built before any buffer or vertex array is made, so a shader failure
    // returns without creating those.
    if (!billboardProgram_.Build(kBillboardVertex, kBillboardFragment, error) ||
        !ribbonProgram_.Build(kRibbonVertex, kRibbonFragment, error)) {
        return false;
    }
    // Ordered for a four-vertex triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    glEnableVertexAttribArray(1);
    // A divisor of 1 advances the attribute once per particle instead of once per corner. The
    // pointers for attributes 1 and 2 are left to DrawParticles, because their offset changes
    // between draws.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &ribbonVao_);
    glBindVertexArray(ribbonVao_);
    glGenBuffers(1, &ribbonBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
    glEnableVertexAttribArray(0);
    // The vertex array remembers ribbonBuffer_ with these offsets, so they need setting only once;
    // refilling the same buffer name later keeps them valid.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RibbonVertex, across)));
    glBindVertexArray(0);
    return true;
}

void GlEffectPass::Draw(const RenderFrame& frame, const CameraMatrices& camera) {
    if (frame.billboards.empty() && frame.ribbons.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Effects are still hidden by nearer solid geometry, but they write no depth, so they cannot
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    // Quads and strips have to show from either side, since a ribbon's winding depends on where
    // the camera is.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    DrawRibbons(frame, camera);
    DrawBillboards(frame, camera);
    // Depth writes must come back on, or later depth clears and solid draws would have no effect
    // on the depth buffer. Blending stays on and culling off for whatever draws next.
    glDepthMask(GL_TRUE);
}

// Draws count particles starting at index first. Instance numbering starts at 0 in this call, so
// the start is applied by shifting the attribute pointers instead. The caller must have
// billboardVao_ and particleBuffer_ bound, since the pointers attach to the bound buffer.
void GlEffectPass::DrawParticles(std::size_t first, std::size_t count) const {
    if (count == 0) {
        return;
    }
    const auto stride = static_cast<GLsizei>(sizeof(Particle));
    const std::size_t base = first * sizeof(Particle);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Particle, centerSize)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Particle, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
}

void GlEffectPass::DrawBillboards(const RenderFrame& frame, const CameraMatrices& camera) {
    if (frame.billboards.empty()) {
        return;
    }
    // Blended particles first, far to near; additive ones need no order.
    std::vector<const BillboardDraw*> blended, additive;
    for (const BillboardDraw& b : frame.billboards) {
        (b.additive ? additive : blended).push_back(&b);
    }
    std::sort(blended.begin(), blended.end(), [&](const BillboardDraw* a, const BillboardDraw* b) {
        return camera.Depth(a->position) > camera.Depth(b->position);
    });
    particles_.clear();
    // Both groups share one upload, blended first: with 3 blended and 2 additive particles, the
    // second draw starts at index 3.
    for (const auto* list : {&blended, &additive}) {
        for (const BillboardDraw* b : *list) {
            particles_.push_back({glm::vec4(b->position, b->size), b->color});
        }
    }
    billboardProgram_.Use();
    glUniformMatrix4fv(billboardProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.viewProjection));
    glUniform3fv(billboardProgram_.Uniform("uRight"), 1, glm::value_ptr(camera.right));
    glUniform3fv(billboardProgram_.Uniform("uUp"), 1, glm::value_ptr(camera.up));
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(Particle)),
                 particles_.data(), GL_STREAM_DRAW);
    // Normal blending; the separate alpha factors accumulate coverage, so 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawParticles(0, blended.size());
    // Additive colour is scaled by its alpha and summed, while the target's own alpha is kept
    // unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    DrawParticles(blended.size(), additive.size());
    glBindVertexArray(0);
}

// Appends one ribbon to out as separate triangles, widened sideways to face the camera. Because
// nothing joins one ribbon to the next, many can share a single draw. Fewer than two points give
// no strip, which also keeps n - 1 from being zero in the colour blend.
void GlEffectPass::BuildRibbon(const RibbonDraw& ribbon, const CameraMatrices& camera,
                               std::vector<RibbonVertex>& out) {
    const std::size_t n = ribbon.points.size();
    if (n < 2) {
        return;
    }
    std::vector<glm::vec3> left(n), right(n);
    std::vector<glm::vec4> colors(n);
    // Gives the first point a usable side even if its own cannot be computed.
    glm::vec3 lastSide = camera.right;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next one, which smooths the bends; the
        // clamped indices make it one-sided at both ends.
        const glm::vec3 tangent =
            ribbon.points[std::min(i + 1, n - 1)] - ribbon.points[i > 0 ? i - 1 : 0];
        // Perpendicular to both the strip and the line to the camera. It also vanishes when
        // neighbouring points coincide, and the previous side covers that case as well.
        const glm::vec3 side = glm::cross(tangent, camera.position - ribbon.points[i]);
        // Where the strip points straight at the camera keep the previous side.
        if (glm::dot(side, side) > 1e-12f) {
            lastSide = glm::normalize(side);
        }
        const glm::vec3 offset = lastSide * (ribbon.width * 0.5f);
        left[i] = ribbon.points[i] - offset;
        right[i] = ribbon.points[i] + offset;
        // Points run from tail to head: of 5 points, the first has the tail colour, the third an
        // even mix and the last the head colour.
        colors[i] = glm::mix(ribbon.tailColor, ribbon.headColor,
                             static_cast<float>(i) / static_cast<float>(n - 1));
    }
    // Each pair of neighbouring points makes a quad of two triangles sharing the diagonal a-d, so
    // 5 points add 4 * 6 = 24 vertices.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const RibbonVertex a{left[i], colors[i], -1.0f};
        const RibbonVertex b{right[i], colors[i], 1.0f};
        const RibbonVertex c{left[i + 1], colors[i + 1], -1.0f};
        const RibbonVertex d{right[i + 1], colors[i + 1], 1.0f};
        out.insert(out.end(), {a, b, d, a, d, c});
    }
}

void GlEffectPass::DrawRibbons(const RenderFrame& frame, const CameraMatrices& camera) {
    // Clearing keeps the capacity, so the vector is reused from frame to frame.
    ribbonVertices_.clear();
    for (const RibbonDraw& ribbon : frame.ribbons) {
        BuildRibbon(ribbon, camera, ribbonVertices_);
    }
    // Reached when there are no ribbons or when each has fewer than two points.
    if (ribbonVertices_.empty()) {
        return;
    }
    ribbonProgram_.Use();
    glUniformMatrix4fv(ribbonProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.viewProjection));
    glBindVertexArray(ribbonVao_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ribbonVertices_.size() * sizeof(RibbonVertex)),
                 ribbonVertices_.data(), GL_STREAM_DRAW);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Ribbons are drawn in the frame's order, without sorting by depth, so a later one blends over
    // an earlier one.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbonVertices_.size()));
    glBindVertexArray(0);
}

}  // namespace engine
