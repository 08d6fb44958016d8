#include "engine/ui/Text.h"

#include <string_view>

namespace engine {

void Text::SetText(std::string text) {
    text_ = std::move(text);
    MapSprites();
}

void Text::SetSpriteSet(std::vector<int> icons) {
    spriteSet_ = std::move(icons);
    MapSprites();
}

// Rewritten once per change, so drawing costs the same as for any label.
void Text::MapSprites() {
    drawn_.clear();
    if (spriteSet_.empty())
        return;
    constexpr std::string_view kOpen = "<sprite=";
    const std::string_view s = text_;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t tag = s.find(kOpen, i);
        if (tag == std::string_view::npos)
            break;
        std::size_t j = tag + kOpen.size();
        std::size_t number = 0;
        const std::size_t digits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - digits < 6) {
            number = number * 10 + static_cast<std::size_t>(s[j] - '0');
            ++j;
        }
        drawn_.append(s.substr(i, tag - i));
        if (j == digits || j >= s.size() || s[j] != '>') {
            drawn_.append(kOpen);  // not a tag: kept as it is
            i = tag + kOpen.size();
            continue;
        }
        const int icon = number < spriteSet_.size() ? spriteSet_[number] : static_cast<int>(number);
        drawn_.append(kOpen).append(std::to_string(icon)).append(">");
        i = j + 1;
    }
    drawn_.append(s.substr(i));
}

void Text::Draw(const WidgetState& state, std::vector<UiDraw>& out) const {
    const glm::vec4 c = FinalColor(state, color);
    const std::string& shown = DrawnText();
    if (shown.empty() || c.w <= 0.0f)
        return;
    const UiRect r = state.Visual();
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.text.text = shown;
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
