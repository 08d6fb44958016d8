#pragma once
// Draws the UI batch (world texts, then UI items in order) in one call over the 3D
// image, in pixels with premultiplied blending; owns the font texture and the texture
// of the icon atlas it was last given.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/CameraMatrices.h"
#include "engine/graphics/FontAtlas.h"
#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/UiBatch.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlProgram.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class GlUiPass {
public:
    GlUiPass() : font_(FontAtlas::Shared()), batch_(font_, nullptr) {}
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderFrame& scene, const std::vector<UiDraw>& ui,
              const CameraMatrices& camera);
    // Uploads the atlas as the icon texture unless it is the one already in use.
    void SetIcons(std::shared_ptr<const IconAtlas> icons);

private:
    static GLuint CreateTexture(GLenum internalFormat, GLenum format, int width, int height,
                                const void* pixels);
    void UploadIcons();

    const FontAtlas& font_;
    std::shared_ptr<const IconAtlas> icons_;
    UiBatch batch_;
    GlProgram program_;
    GLuint fontTexture_ = 0;
    GLuint iconTexture_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
