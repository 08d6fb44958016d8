/*
 * Draws world texts and the UI as one batch of triangles with a single shader. Init creates the
 * program, textures and vertex layout; Draw lets batch_ turn the frame into vertices, uploads them
 * and issues one draw call. Boxes, glyphs and icons share that call because each vertex carries
 * its kind, so their order in the batch is their order on the screen.
 */
#include "engine/platform/GlUiPass.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {
// Positions are pixels with y pointing down: on an 800 x 600 screen (400, 0) becomes (0, 1), the
// middle of the top edge. aParams.x selects the kind in the fragment shader: 0 is a rounded box
// with half size in yz and corner radius in w, 1 is text, and other values are icons.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Both textures are sampled before branching so their derivatives stay defined.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uFont;
uniform sampler2D uIcons;
layout(location = 0) out vec4 fragColor;
void main() {
    float coverage = texture(uFont, vUv, -0.3).r;
    vec4 icon = texture(uIcons, vUv);
    int kind = int(vParams.x + 0.5);
    if (kind == 0) {
        vec2 q = abs(vUv) - vParams.yz + vParams.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        float a = clamp(0.5 - d, 0.0, 1.0) * vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
    } else if (kind == 1) {
        float a = coverage * vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
    } else {
        fragColor = vec4(icon.rgb * vColor.rgb, icon.a) * vColor.a;
    }
}
)";

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlUiPass::~GlUiPass() {
    glDeleteTextures(1, &fontTexture_);
    glDeleteTextures(1, &iconTexture_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

GLuint GlUiPass::CreateTexture(GLenum internalFormat, GLenum format, int width, int height,
                               const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding. With the default alignment of 4, a one-byte-per-pixel image
    // 5 wide would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // The minifying filter below reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

bool GlUiPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) {
        return false;
    }
    fontTexture_ =
        CreateTexture(GL_R8, GL_RED, font_.Width(), font_.Height(), font_.Pixels().data());
    UploadIcons();
    // Sampler uniforms are stored in the program, so setting them once is enough, but it must be
    // in use. Units 0 and 1 must match the ones Draw binds.
    program_.Use();
    glUniform1i(program_.Uniform("uFont"), 0);
    glUniform1i(program_.Uniform("uIcons"), 1);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // Must be bound before the attribute pointers are set, as they remember this buffer. Draw can
    // then refill it without setting them again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, params)));
    glBindVertexArray(0);
    return true;
}

void GlUiPass::SetIcons(std::shared_ptr<const IconAtlas> icons) {
    if (icons == icons_) {
        return;
    }
    // batch_ gets only a raw pointer, so icons_ has to keep the atlas alive for as long as the
    // batch uses it.
    icons_ = std::move(icons);
    batch_.SetIcons(icons_.get());
    UploadIcons();
}

// Without an atlas one clear texel stands in, so the sampler always has a texture.
void GlUiPass::UploadIcons() {
    // Also runs from Init, when the name may still be 0; deleting 0 does nothing.
    glDeleteTextures(1, &iconTexture_);
    if (icons_) {
        const PixelImage& image = icons_->Pixels();
        iconTexture_ =
            CreateTexture(GL_RGBA8, GL_RGBA, image.width, image.height, image.rgba.data());
    } else {
        const std::uint8_t clear[4] = {0, 0, 0, 0};
        iconTexture_ = CreateTexture(GL_RGBA8, GL_RGBA, 1, 1, clear);
    }
}

void GlUiPass::Draw(const RenderFrame& scene, const std::vector<UiDraw>& ui,
                    const CameraMatrices& camera) {
    batch_.Clear();
    batch_.AddFrame(scene, ui, camera);
    const auto& vertices = batch_.Vertices();
    if (vertices.empty()) {
        return;
    }
    // Every vertex has depth 0, so the drawing order alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader outputs colour already multiplied by alpha, hence GL_ONE. White at half alpha
    // leaves it as 0.5 and adds 0.5 over black; GL_SRC_ALPHA would multiply again and give 0.25.
    // Icon texels are not multiplied by their own alpha in the shader, so the atlas must hold them
    // premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), camera.screenSize.x, camera.screenSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // Texture calls act on the active unit, so unit 0 is selected again for code that binds
    // without choosing one.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
