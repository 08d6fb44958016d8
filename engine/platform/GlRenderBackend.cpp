/*
 * Owns the passes and runs them in a fixed order over one off-screen target. Create is the way in:
 * it returns a backend only after the version check and every pass's Init succeeded. Draw then
 * binds, clears, draws and blits, and ReadPixels returns the image last drawn.
 */
#include "engine/platform/GlRenderBackend.h"

#include "engine/platform/CameraMatrices.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlEffectPass.h"
#include "engine/platform/GlFrameTarget.h"
#include "engine/platform/GlMeshPass.h"
#include "engine/platform/GlUiPass.h"
#include "engine/platform/TextLayout.h"

namespace engine {

namespace {
bool VersionSupported() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    // Epoxy reports the version as major * 10 + minor, so 33 stands for 3.3 and 30 for ES 3.0.
    return epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 33 : 30);
#endif
}
}  // namespace

GlRenderBackend::GlRenderBackend()
    : target_(std::make_unique<GlFrameTarget>()),
      meshes_(std::make_unique<GlMeshPass>()),
      effects_(std::make_unique<GlEffectPass>()),
      ui_(std::make_unique<GlUiPass>()) {}

// Defined here because the header only forward-declares the pass types, and unique_ptr needs them
// complete to delete them.
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string* error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    std::string message;
    if (!backend->Init(message)) {
        if (error != nullptr) {
            *error = message;
        }
        return nullptr;
    }
    return backend;
}

bool GlRenderBackend::Init(std::string& error) {
    if (!VersionSupported()) {
        error = "OpenGL 3.3 or OpenGL ES 3.0 needed, got " + Description();
        return false;
    }
    // Stops at the first pass that fails, so the message is that pass's own.
    return meshes_->Init(error) && effects_->Init(error) && ui_->Init(error);
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
    // An empty size skips the frame and leaves the previous image in the target.
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    target_->Bind(frame.width, frame.height);
    const glm::vec4& clear = frame.camera.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // glClear leaves depth untouched while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const CameraMatrices camera = CameraMatrices::From(frame.camera, frame.width, frame.height);
    // Meshes go first to lay down the depth that effects are tested against; the UI ignores depth
    // and has to come last to stay on top.
    meshes_->Draw(frame, camera);
    effects_->Draw(frame, camera);
    ui_->Draw(frame, camera);
    target_->BlitToWindow();
}

bool GlRenderBackend::ReadPixels(PixelImage& out) {
    return target_->Read(out);
}

void GlRenderBackend::Finish() {
    glFinish();
}

std::string GlRenderBackend::Description() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null on failure, for instance without a current context.
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}

glm::vec2 GlRenderBackend::MeasureText(std::string_view text, float fontSize, bool bold,
                                       float wrapWidth) {
    return TextLayout::Measure(text, fontSize, bold, wrapWidth);
}

}  // namespace engine
