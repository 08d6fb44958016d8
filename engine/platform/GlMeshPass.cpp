/*
 * Turns a frame's list of mesh draws into instanced OpenGL calls. Init must succeed first: it
 * builds the shader and uploads the static geometry, one slot for a kind and level of detail. Draw
 * then runs in a fixed order: Gather sorts the draws into instances_ and two batch lists, the
 * instances go to one shared buffer, SetLights fills the uniforms, and DrawBatches runs once for
 * opaque and once for blended batches. The light indices stored in an instance refer to the list
 * held by lights_, so Gather and SetLights have to work on the same frame.
 */
#include "engine/platform/GlMeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/graphics/MeshGeometry.h"

namespace engine {

namespace {
// Locations 0 and 1 advance with the vertex, 2 to 12 with the instance, and the numbers must match
// CreateMesh and PointInstances. aTile moves and shrinks the unit mesh in x and z before the model
// matrix: with tile (0.25, 0.25, 0.5, 0.5) a vertex at x = -0.5 lands at 0.25 - 0.25 = 0. The tile
// (0, 0, 1, 1) changes nothing.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aEmission;
layout(location = 11) in vec4 aTile;
layout(location = 12) in uvec2 aLights;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
flat out uvec2 vLights;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 local = vec3(aTile.x + aPosition.x * aTile.z, aPosition.y, aTile.y + aPosition.z * aTile.w);
    vec4 world = model * vec4(local, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    vLights = aLights;
    gl_Position = uViewProjection * world;
}
)";

// Unlit draws return early with colour plus emission. For the others vLights.x holds the light
// indices, lowest four bits first: 0x52 with a count of 2 means light 2, then light 5, and 32 bits
// have room for eight. The falloff is (1 - (d / range)^2)^2, so 0.5625 at half the range and 0
// from the range on. smoothstep is only defined while the outer cosine is below the inner one.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
flat in uvec2 vLights;  // this draw's lights: four-bit indices, count
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];  // the way the light travels
uniform vec3 uDirectionalColor[4];
uniform vec4 uLocalPosition[16];   // xyz, w = 1 / range
uniform vec4 uLocalColor[16];      // rgb * intensity, w = cosine of the inner cone
uniform vec4 uLocalDirection[16];  // xyz, w = cosine of the outer cone (-2: point light)
layout(location = 0) out vec4 fragColor;

// x^48 by squaring: the same curve as pow(x, 48.0), at a fraction of its cost on
// software renderers, which run it for every light of every pixel.
float Shininess(float x) {
    float x4 = (x * x) * (x * x);
    float x16 = (x4 * x4) * (x4 * x4);
    return x16 * x16 * x16;
}

void Shade(vec3 n, vec3 v, vec3 l, vec3 light, inout vec3 diffuse, inout vec3 specular) {
    float lambert = max(dot(n, l), 0.0);
    diffuse += light * lambert;
    if (lambert > 0.0) {
        vec3 h = normalize(l + v);
        specular += light * (0.25 * Shininess(max(dot(n, h), 0.0)));
    }
}

void main() {
    if (vEmission.w > 0.5) {
        fragColor = vec4(vColor.rgb + vEmission.rgb, vColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamera - vWorld);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uDirectionalCount; ++i) {
        Shade(n, v, -uDirectionalDirection[i], uDirectionalColor[i], diffuse, specular);
    }
    for (uint k = 0u; k < vLights.y; ++k) {
        int i = int((vLights.x >> (4u * k)) & 15u);
        vec3 toLight = uLocalPosition[i].xyz - vWorld;
        float distance = length(toLight);
        vec3 l = toLight / max(distance, 1e-4);
        float x = distance * uLocalPosition[i].w;
        float falloff = clamp(1.0 - x * x, 0.0, 1.0);
        falloff *= falloff;
        float cone = smoothstep(uLocalDirection[i].w, uLocalColor[i].w,
                                dot(-l, uLocalDirection[i].xyz));
        Shade(n, v, l, uLocalColor[i].rgb * (falloff * cone), diffuse, specular);
    }
    fragColor = vec4(vColor.rgb * diffuse + specular + vEmission.rgb, vColor.a);
}
)";

// Init builds only the kinds listed here. MeshSlot uses the enum value as an index, so a new kind
// also needs a larger kMeshKinds.
constexpr MeshKind kKinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Cylinder,
                               MeshKind::Cone, MeshKind::Plane,  MeshKind::Capsule};
// Sixteen is also the most that a four-bit index can address, so a higher limit needs a different
// packing as well as larger arrays.
static_assert(GlMeshPass::kMaxLocalLights == 16, "the shader's arrays hold 16 local lights");
// The instance attributes fill locations 2 to 12 without a gap. PointInstances writes the same
// numbers out by hand, so change both together.
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kInstanceAttributes = 11;

// While a buffer is bound to GL_ARRAY_BUFFER, the attribute calls read their pointer argument as a
// byte offset into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

// The context that made these objects must still be current. Slots without a mesh hold the name 0,
// which the delete calls ignore.
GlMeshPass::~GlMeshPass() {
    for (MeshBuffers& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

// The program comes first, so a shader error returns before any buffer exists. Kinds may have
// different numbers of levels; slots of levels that a kind lacks stay zeroed.
bool GlMeshPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) {
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);
    for (MeshKind kind : kKinds) {
        for (int level = 0; level < MeshDetail::Levels(kind); ++level) {
            CreateMesh(kind, level);
        }
    }
    return true;
}

// Records the vertex layout and index buffer in the mesh's vertex array, so drawing only has to
// bind that. The instance attributes are just enabled here; their pointers follow for each batch
// in PointInstances.
void GlMeshPass::CreateMesh(MeshKind kind, int level) {
    const MeshGeometry geometry = MeshGeometry::Build(kind, MeshDetail::Segments(level));
    MeshBuffers& mesh = meshes_[MeshSlot(kind, level)];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indices);
    // The index buffer binding belongs to the bound vertex array, so this must happen before the
    // vertex array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    // The 16-bit indices have to agree with GL_UNSIGNED_SHORT in DrawBatches, and they limit a
    // mesh to 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        // A divisor of 1 moves the attribute on once for an instance; with the default 0 it would
        // move on with every vertex.
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
}

// OpenGL ES 3.0 has no base instance, so each batch points the per-instance
// attributes at its own first instance in the shared buffer.
void GlMeshPass::PointInstances(std::size_t first) const {
    // glVertexAttribPointer stores the buffer bound at the time of the call in the current vertex
    // array, so the caller must have bound the mesh's vertex array already.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // An Instance takes 156 bytes, so a batch starting at instance 10 reads from byte 1560.
    const std::size_t base = first * sizeof(Instance);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // A mat4 attribute occupies four locations, one for each column, here 2 to 5.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, normal0)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, normal1)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, normal2)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, emission)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, tile)));
    // The integer variant keeps the bits for the shader's uvec2, where the plain one would convert
    // them to float. Two components are read from lights on, so lightCount must directly follow it
    // in Instance.
    glVertexAttribIPointer(12, 2, GL_UNSIGNED_INT, stride,
                           Offset(base + offsetof(Instance, lights)));
}

// Instances in drawing order: opaque ones grouped by mesh and level of detail, then
// blended ones from far to near, split into runs of the same mesh and level.
void GlMeshPass::Gather(const RenderFrame& frame, const CameraMatrices& camera) {
    instances_.clear();
    opaque_.clear();
    blended_.clear();
    order_.clear();
    // Has to come before AddInstances, which asks lights_ for the lights near each instance.
    lights_.SetLights(frame.lights);
    slots_.resize(frame.meshes.size());
    std::array<std::vector<std::size_t>, kMeshSlots> byMesh;
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& draw = frame.meshes[i];
        // The slot is kept by draw index, because the blended draws are sorted before they need
        // it.
        slots_[i] = MeshSlot(draw.mesh, MeshDetail::Choose(draw.mesh, draw.model, camera));
        if (draw.baseColor.w < 1.0f) {
            order_.push_back(i);
        } else {
            byMesh[slots_[i]].push_back(i);
        }
    }
    // Compares the depth of the model origins, not of the nearest surfaces. Draws at equal depth
    // may come out in either order, as std::sort is not stable.
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return camera.Depth(glm::vec3(frame.meshes[a].model[3])) >
               camera.Depth(glm::vec3(frame.meshes[b].model[3]));
    });
    // Going slot by slot puts equal meshes next to each other, so AddInstances merges them into a
    // single batch for each used slot.
    for (std::size_t slot = 0; slot < kMeshSlots; ++slot) {
        for (std::size_t index : byMesh[slot]) {
            AddInstances(frame.meshes[index], slot, camera, opaque_);
        }
    }
    // Depth order wins over batching here: slots A, A, B, A give three batches, as joining the
    // last A to the first would break the order.
    for (std::size_t index : order_) {
        AddInstances(frame.meshes[index], slots_[index], camera, blended_);
    }
}

// One instance, or one for each tile of a large plane, each with the lights that reach its
// bounding sphere. The unit meshes fit in a box of half size 0.5 around their origin.
void GlMeshPass::AddInstances(const MeshDraw& draw, std::size_t slot, const CameraMatrices& camera,
                              std::vector<Batch>& batches) {
    const glm::mat3 axes(draw.model);
    // The inverse transpose keeps normals perpendicular to the surface when the scale differs
    // between axes. Their length may change, so the fragment shader normalises them.
    const glm::mat3 normal = glm::transpose(glm::inverse(axes));
    const int tiles = draw.mesh == MeshKind::Plane ? MeshDetail::PlaneTiles(draw.model, camera) : 1;
    for (int row = 0; row < tiles; ++row) {
        for (int column = 0; column < tiles; ++column) {
            const glm::vec4 tile = tiles > 1 ? MeshDetail::Tile(column, row, tiles)
                                             : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
            const glm::vec3 centre = glm::vec3(draw.model * glm::vec4(tile.x, 0.0f, tile.y, 1.0f));
            // Half the sum of the axis lengths is never less than half the box's diagonal, so the
            // sphere encloses the box. For scales 2, 1, 4 and a whole tile it gives 3.5, while the
            // half diagonal is about 2.29.
            const float radius = 0.5f * (glm::length(axes[0]) * tile.z + glm::length(axes[1]) +
                                         glm::length(axes[2]) * tile.w);
            // Unlit draws skip the search, since the shader returns before it reads their lights.
            const MeshLights::Selection lights =
                draw.unlit ? MeshLights::Selection{} : lights_.Select(centre, radius);
            instances_.push_back({draw.model, normal[0], normal[1], normal[2], draw.baseColor,
                                  glm::vec4(draw.emission, draw.unlit ? 1.0f : 0.0f), tile,
                                  lights.packed, lights.count});
            // Only the last batch can grow, which keeps a batch's instances contiguous in the
            // buffer. A new batch starts at size() - 1, the instance just pushed.
            if (!batches.empty() && batches.back().mesh == slot) {
                ++batches.back().count;
            } else {
                batches.push_back({slot, instances_.size() - 1, 1});
            }
        }
    }
}

// Needs the program in use, because glUniform calls write to the current one, and needs Gather to
// have filled lights_.
void GlMeshPass::SetLights(const RenderFrame& frame, const CameraMatrices& camera) const {
    std::vector<glm::vec3> dirDirection, dirColor;
    for (const LightDraw& light : frame.lights) {
        // Directional lights beyond the first four in frame order are dropped, as the shader's
        // arrays have no room for them.
        if (light.kind != LightKind::Directional || dirDirection.size() >= kMaxDirectionalLights) {
            continue;
        }
        const float length = glm::length(light.direction);
        // The shader uses this vector without normalising it. A zero direction cannot be
        // normalised and becomes straight down.
        dirDirection.push_back(length > 0.0f ? light.direction / length : glm::vec3{0, -1, 0});
        dirColor.push_back(light.color * light.intensity);
    }
    std::vector<glm::vec4> localPosition, localColor, localDirection;
    for (const MeshLights::Local& light : lights_.Lights()) {
        localPosition.emplace_back(light.position, 1.0f / light.range);
        localColor.emplace_back(light.color, light.cosInner);
        localDirection.emplace_back(light.direction, light.cosOuter);
    }
    glUniform3fv(program_.Uniform("uAmbient"), 1, glm::value_ptr(frame.camera.ambient));
    glUniform3fv(program_.Uniform("uCamera"), 1, glm::value_ptr(camera.position));
    // Sent even when it is 0; otherwise the shader would go on using the previous count.
    glUniform1i(program_.Uniform("uDirectionalCount"), static_cast<GLint>(dirDirection.size()));
    // An empty vector has no element 0 whose address could be passed.
    if (!dirDirection.empty()) {
        const auto n = static_cast<GLsizei>(dirDirection.size());
        glUniform3fv(program_.Uniform("uDirectionalDirection"), n, glm::value_ptr(dirDirection[0]));
        glUniform3fv(program_.Uniform("uDirectionalColor"), n, glm::value_ptr(dirColor[0]));
    }
    if (!localPosition.empty()) {
        const auto n = static_cast<GLsizei>(localPosition.size());
        glUniform4fv(program_.Uniform("uLocalPosition"), n, glm::value_ptr(localPosition[0]));
        glUniform4fv(program_.Uniform("uLocalColor"), n, glm::value_ptr(localColor[0]));
        glUniform4fv(program_.Uniform("uLocalDirection"), n, glm::value_ptr(localDirection[0]));
    }
}

void GlMeshPass::DrawBatches(const std::vector<Batch>& batches) const {
    for (const Batch& batch : batches) {
        const MeshBuffers& mesh = meshes_[batch.mesh];
        // Must come before PointInstances, which writes its pointers into the bound vertex array.
        glBindVertexArray(mesh.vao);
        PointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.count));
    }
    glBindVertexArray(0);
}

void GlMeshPass::Draw(const RenderFrame& frame, const CameraMatrices& camera) {
    if (frame.meshes.empty()) {
        return;
    }
    Gather(frame, camera);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Both batch lists index into this one upload, so it has to follow Gather and precede
    // DrawBatches.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.viewProjection));
    SetLights(frame, camera);

    // The meshes wind counter-clockwise around outward normals in a left-handed world,
    // which the screen sees as clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The UI pass leaves blending on at the end of a frame, so it must be switched off again here.
    glDisable(GL_BLEND);
    DrawBatches(opaque_);

    glEnable(GL_BLEND);
    // Alpha uses its own factors so that the target's coverage stays right: 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended meshes are still hidden by opaque ones, but do not hide what is drawn after them.
    glDepthMask(GL_FALSE);
    DrawBatches(blended_);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
