#pragma once
// The off-screen image every frame is drawn into (colour + depth). Drawing there rather
// than straight into the window keeps the last frame readable after the window's
// buffers were swapped, and lets tests and benchmarks read it back.
#include "engine/graphics/RenderBackend.h"
#include "engine/platform/GlApi.h"

namespace engine {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Binds the target for drawing, (re)creating it when the size changed.
    void Bind(int width, int height);
    // Copies the image to the window's framebuffer (same size, bottom-left aligned).
    void BlitToWindow() const;
    bool Read(PixelImage& out) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
