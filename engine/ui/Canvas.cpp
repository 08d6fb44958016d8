/*
 * Turns the screen size into a scale and a rectangle in canvas units, the starting state for the
 * widget walk, and joins or leaves the UI system's list as the canvas is enabled or disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::Scale() const {
    const glm::vec2 screen = UiSystem::ScreenSizeOf(GetEngine());
    // A 1440 x 1920 screen gives 2 and 1.5; the smaller wins, leaving 960 x 1280 units.
    const glm::vec2 ratio = screen / glm::max(referenceResolution, glm::vec2(1.0f));
    return std::max(std::min(ratio.x, ratio.y), 1e-4f);
}

UiRect Canvas::Rect() const {
    return UiRect{glm::vec2(0.0f), UiSystem::ScreenSizeOf(GetEngine()) / Scale()};
}

WidgetState Canvas::RootState() const {
    WidgetState s;
    s.layout = Rect();
    s.pixelsPerUnit = Scale();
    s.onCanvas = true;
    return s;
}

void Canvas::OnEnable() {
    UiSystem::Install(GetEngine()).Register(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetEngine().GetService<UiSystem>())
        ui->Unregister(*this);
}

}  // namespace engine
