#pragma once
// Lays out a UI text in its box: UTF-8 decoding, inline "<sprite=N>" icons, kerning,
// optional word wrap, left/center/right alignment per line, and the block centred
// vertically in the box. Works on font metrics alone, so it needs no graphics context.
#include <glm/glm.hpp>

#include <string_view>
#include <vector>

#include "engine/ui/UiDraw.h"

namespace engine {

class Font;

struct PlacedGlyph {
    char32_t codepoint = 0;  // 0 for an icon
    int icon = -1;           // >= 0: registered icon number
    // A glyph: its pen position on the baseline. An icon: the top-left of its square.
    glm::vec2 origin{0.0f};
    float size = 0.0f;  // a glyph's em size; an icon's side, both in pixels
    bool bold = false;
};

class TextLayout {
public:
    // Inline icons are squares of this many em, centred on the middle of capitals.
    static constexpr float kIconEm = 1.15f;
    static constexpr float kIconGapEm = 0.1f;

    static TextLayout Build(const UiTextDraw& text);
    // The size of the laid-out block; wrapWidth > 0 wraps lines at that width.
    static glm::vec2 Measure(std::string_view text, float fontSize, bool bold = false,
                             float wrapWidth = 0.0f);

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    glm::vec2 Size() const { return size_; }
    int LineCount() const { return lineCount_; }

private:
    struct Item {
        char32_t codepoint = 0;
        int icon = -1;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;  // one past the last item, trailing spaces excluded
        float width = 0.0f;
    };

    TextLayout(const Font& font, float fontSize, bool bold);
    static std::vector<Item> Parse(std::string_view text);
    float Advance(std::size_t index) const;
    float Width(std::size_t begin, std::size_t end) const;
    void BreakLines(float wrapWidth);
    void AddLine(std::size_t begin, std::size_t end);
    void Place(glm::vec2 boxMin, glm::vec2 boxMax, TextAlign align);

    const Font& font_;
    float fontSize_;
    bool bold_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    glm::vec2 size_{0.0f};
    int lineCount_ = 0;
};

}  // namespace engine
