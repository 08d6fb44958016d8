#pragma once
// A renderer backend draws a frame: the 3D world (RenderFrame, gathered by the render
// system) with the user interface on top (UiDraw items, gathered by the UI system),
// and the icons the UI and texts refer to by number. The OpenGL backend lives in
// engine/platform; the null backend draws nothing and costs nothing (headless runs
// and tests).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class IconAtlas;

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& scene, const std::vector<UiDraw>& ui) = 0;
    // The icons of the frames that follow; null draws no icons. Handing the same atlas
    // again costs nothing.
    virtual void SetIcons(std::shared_ptr<const IconAtlas> icons) = 0;
    // The last drawn frame as an image; false when the backend has none.
    virtual bool ReadPixels(PixelImage& out) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    void Draw(const RenderFrame&, const std::vector<UiDraw>&) override {}
    void SetIcons(std::shared_ptr<const IconAtlas>) override {}
    bool ReadPixels(PixelImage&) override { return false; }
};

}  // namespace engine
