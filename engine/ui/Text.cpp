#include "engine/ui/Text.h"

namespace engine {

void Text::Draw(const WidgetState& state, std::vector<UiDraw>& out) const {
    const glm::vec4 c = FinalColor(state, color);
    if (text_.empty() || c.w <= 0.0f)
        return;
    const UiRect r = state.Visual();
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.text.text = text_;
    d.text.min = r.min;
    d.text.max = r.max;
    // A text scaled by an animation grows with it; the vertical factor is the one
    // that matches the line height.
    d.text.fontSize = fontSize * state.PixelScale().y;
    d.text.color = c;
    d.text.align = align;
    d.text.bold = bold;
    d.text.wrap = wrap;
    out.push_back(std::move(d));
}

}  // namespace engine
