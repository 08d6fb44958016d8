#pragma once
// A renderer backend draws a RenderFrame. The OpenGL backend lives in engine/platform;
// the null backend draws nothing and costs nothing (headless runs and tests).
#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The last drawn frame as an image; false when the backend has none.
    virtual bool ReadPixels(PixelImage& out) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    void Draw(const RenderFrame&) override {}
    bool ReadPixels(PixelImage&) override { return false; }
};

}  // namespace engine
