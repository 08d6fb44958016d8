#pragma once
// Draws the UI batch (world texts, then UI items in order) in one call over the 3D
// image, in pixels with premultiplied blending; owns the font and icon textures.
#include <string>

#include "engine/platform/CameraMatrices.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlProgram.h"
#include "engine/platform/IconAtlas.h"
#include "engine/platform/UiBatch.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlUiPass {
public:
    GlUiPass() : font_(FontAtlas::Shared()), icons_(IconAtlas::Shared()), batch_(font_, icons_) {}
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderFrame& frame, const CameraMatrices& camera);

private:
    static GLuint CreateTexture(GLenum internalFormat, GLenum format, int width, int height,
                                const void* pixels);

    const FontAtlas& font_;
    const IconAtlas& icons_;
    UiBatch batch_;
    GlProgram program_;
    GLuint fontTexture_ = 0;
    GLuint iconTexture_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
