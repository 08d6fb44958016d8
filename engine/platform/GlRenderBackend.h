#pragma once
// The OpenGL renderer: draws a RenderFrame into an off-screen image (meshes, then
// particles and trails, then world texts and the UI) and copies it to the window.
// Uses only what OpenGL ES 3.0 / WebGL 2 also offers, so the browser build shares it.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/RenderBackend.h"

namespace engine {

class GlMeshPass;
class GlEffectPass;
class GlUiPass;
class GlFrameTarget;

class GlRenderBackend final : public RenderBackend {
public:
    // Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context (SdlWindow makes one).
    // Null with a message when the context is too old or a shader fails.
    static std::unique_ptr<GlRenderBackend> Create(std::string* error = nullptr);
    ~GlRenderBackend() override;

    // Draws into the off-screen image of scene.width x scene.height and copies it to the
    // window's framebuffer; keep the frame size equal to the window's drawable size.
    void Draw(const RenderFrame& scene, const std::vector<UiDraw>& ui) override;
    void SetIcons(std::shared_ptr<const IconAtlas> icons) override;
    bool ReadPixels(PixelImage& out) override;
    // Waits until the GPU finished the work sent so far (benchmarks).
    void Finish();
    // "renderer | version" of the context, for the log.
    std::string Description() const;

    // The size of a text as the UI pass lays it out (pixels; wrapWidth > 0 wraps).
    static glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold = false,
                                 float wrapWidth = 0.0f);

private:
    GlRenderBackend();
    bool Init(std::string& error);

    std::unique_ptr<GlFrameTarget> target_;
    std::unique_ptr<GlMeshPass> meshes_;
    std::unique_ptr<GlEffectPass> effects_;
    std::unique_ptr<GlUiPass> ui_;
};

}  // namespace engine
