/*
 * Runs the render passes in order on a shared off-screen target. Create builds the backend and
 * initialises the passes, which needs a current context; Draw then clears the target, works out
 * the camera once for the passes, draws meshes, effects and UI over each other and copies the
 * result to the window.
 */
#include "engine/platform/GlRenderBackend.h"

#include "engine/graphics/CameraMatrices.h"
#include "engine/graphics/TextLayout.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlEffectPass.h"
#include "engine/platform/GlFrameTarget.h"
#include "engine/platform/GlMeshPass.h"
#include "engine/platform/GlUiPass.h"

namespace engine {

namespace {
bool VersionSupported() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    // epoxy reports the version as major * 10 + minor, so 33 means 3.3.
    return epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 33 : 30);
#endif
}
}  // namespace

GlRenderBackend::GlRenderBackend()
    : target_(std::make_unique<GlFrameTarget>()),
      meshes_(std::make_unique<GlMeshPass>()),
      effects_(std::make_unique<GlEffectPass>()),
      ui_(std::make_unique<GlUiPass>()) {}

// Defined here because unique_ptr needs the complete pass types, which the header only forward
// declares.
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string* error) {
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
    // Stops at the first pass that fails, leaving its message in error.
    return meshes_->Init(error) && effects_->Init(error) && ui_->Init(error);
}

void GlRenderBackend::Draw(const RenderFrame& scene, const std::vector<UiDraw>& ui) {
    // A frame without area is skipped, so the target keeps its last image.
    if (scene.width <= 0 || scene.height <= 0) {
        return;
    }
    target_->Bind(scene.width, scene.height);
    const glm::vec4& clear = scene.camera.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // glClear obeys the depth mask; with writes off the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const CameraMatrices camera = CameraMatrices::From(scene.camera, scene.width, scene.height);
    meshes_->Draw(scene, camera);
    effects_->Draw(scene, camera);
    ui_->Draw(scene, ui, camera);
    target_->BlitToWindow();
}

void GlRenderBackend::SetIcons(std::shared_ptr<const IconAtlas> icons) {
    ui_->SetIcons(std::move(icons));
}

bool GlRenderBackend::ReadPixels(PixelImage& out) {
    return target_->Read(out);
}

void GlRenderBackend::Finish() {
    glFinish();
}

std::string GlRenderBackend::Description() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, for example without a current context.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}

glm::vec2 GlRenderBackend::MeasureText(std::string_view text, float fontSize, bool bold,
                                       float wrapWidth) {
    return TextLayout::Measure(text, fontSize, bold, wrapWidth);
}

}  // namespace engine
