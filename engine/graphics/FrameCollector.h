#pragma once
// Gathers what one frame of an engine shows and hands it to a backend: the 3D world
// from the render system, the user interface's draws from the UI system (laid out for
// the frame's size) and the icons registered in the engine's icon set. The buffers are
// kept from frame to frame, so a steady scene allocates nothing.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class FrameCollector {
public:
    // Gathers the frame without drawing it (what a headless check reads).
    void Collect(Engine& engine, int width, int height);
    // Collect, then draw with `backend`.
    void Draw(Engine& engine, RenderBackend& backend, int width, int height);

    const RenderFrame& Scene() const { return scene_; }
    const std::vector<UiDraw>& Ui() const { return ui_; }

private:
    RenderFrame scene_;
    std::vector<UiDraw> ui_;
};

}  // namespace engine
