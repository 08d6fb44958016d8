/*
 * Refills the scene and interface buffers for one frame, then passes both to a backend.
 */
#include "engine/graphics/FrameCollector.h"

#include "engine/graphics/IconSet.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FrameCollector::Collect(Engine& engine, int width, int height) {
    RenderSystem::Install(engine).BuildFrame(scene_, width, height);
    // Cleared even when there is no UI system, so the last frame's draws cannot linger.
    ui_.clear();
    if (auto* ui = engine.GetService<UiSystem>()) {
        // The size comes first because the draws are laid out for it.
        ui->SetScreenSize(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
        ui->CollectDraws(ui_);
    }
}

void FrameCollector::Draw(Engine& engine, RenderBackend& backend, int width, int height) {
    Collect(engine, width, height);
    const IconSet* icons = IconSet::Find(engine);
    backend.SetIcons(icons ? icons->Atlas() : nullptr);
    backend.Draw(scene_, ui_);
}

}  // namespace engine
