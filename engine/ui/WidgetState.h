#pragma once
// A widget as it is drawn this frame: its layout rectangle and the visual effects
// (scale, offset, alpha, tint, grey) gathered from it and all its ancestors.
#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

struct WidgetState {
    UiRect layout;            // canvas units, before visual effects
    glm::vec2 gain{1.0f};     // accumulated visual scale
    glm::vec2 shift{0.0f};    // accumulated visual offset, canvas units
    float pixelsPerUnit = 1;  // the canvas scale
    float alpha = 1.0f;
    glm::vec4 tint{1.0f};
    bool grey = false;
    bool shown = true;  // visible, not fully transparent, and so are its ancestors
    bool onCanvas = false;

    // The drawn rectangle in pixels.
    UiRect Visual() const {
        const glm::vec2 a = (gain * layout.min + shift) * pixelsPerUnit;
        const glm::vec2 b = (gain * layout.max + shift) * pixelsPerUnit;
        return UiRect{glm::min(a, b), glm::max(a, b)};
    }
    // Pixels per canvas unit of content drawn with this state (font sizes, radii).
    glm::vec2 PixelScale() const { return glm::abs(gain) * pixelsPerUnit; }
};

}  // namespace engine
