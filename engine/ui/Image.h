#pragma once
// A coloured rectangle (optionally rounded) or a registered icon, with an optional fill:
// a fill amount below 1 shows only part of it, growing left to right, bottom to top,
// or clockwise from twelve o'clock. The renderer cannot clip icons, so an icon image
// is drawn whole while its fill amount is above 0; fills shape flat rectangles. A
// radial fill is drawn as horizontal strips (without rounded corners).
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/ui/Widget.h"

namespace engine {

enum class ImageFill : std::uint8_t { None, Horizontal, Vertical, Radial };

class Image : public Widget {
public:
    Image() = default;
    explicit Image(glm::vec4 color) : color(color) {}

    glm::vec4 color{1.0f};
    int icon = -1;              // >= 0: draw registered icon number `icon`
    float cornerRadius = 0.0f;  // canvas units
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;  // 0..1, used when `fill` is not None
    // Draws an icon as the largest centred square, so it is never stretched.
    bool preserveAspect = false;

protected:
    void Draw(const WidgetState& state, std::vector<UiDraw>& out) const override;

private:
    void DrawRadial(const UiRect& rect, glm::vec4 color, float amount,
                    std::vector<UiDraw>& out) const;
};

}  // namespace engine
