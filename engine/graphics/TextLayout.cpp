/*
 * Text becomes positioned glyphs in three steps: Parse turns UTF-8 and sprite tags into items,
 * BreakLines cuts the items into lines, and Place walks the lines and emits glyphs into the box.
 * Lines are index ranges into the items, and Place needs the total size to centre the block, so
 * Build must keep this order. Measure takes the same path, so a measured size matches what is laid
 * out. Y grows downwards.
 */
#include "engine/graphics/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/Font.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr float kCapMiddleEm = 0.36f;  // half the capital height, above the baseline

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Decodes one UTF-8 sequence at `i` and moves past it; malformed bytes decode to
// U+FFFD one at a time so the rest of the text survives.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    // The caller ensures `i` is inside the text. At least this byte is consumed, so Parse's loop
    // always advances.
    const auto lead = static_cast<std::uint8_t>(s[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the count of following bytes, its low bits the top of the
    // code point. C3 A9 starts with 3 and ends as (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    // Keeps the loop below from reading past the end of the text.
    if (i + extra > s.size()) {
        i = s.size();
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<std::uint8_t>(s[i]);
        if ((next & 0xC0) != 0x80) {
            // `i` still points at the offending byte, so it is decoded next as a lead of its own:
            // C3 41 gives U+FFFD and then "A".
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}

// "<sprite=N>" at `i`: the icon number, and `i` moved past the tag; -1 otherwise.
int ParseSpriteTag(std::string_view s, std::size_t& i) {
    constexpr std::string_view kOpen = "<sprite=";
    if (s.substr(i, kOpen.size()) != kOpen) {
        return -1;
    }
    std::size_t j = i + kOpen.size();
    int number = 0;
    const std::size_t digitsBegin = j;
    // Six digits at most keep the number far from overflowing; a seventh stands where '>' is
    // expected, so the tag is refused and shown as plain text.
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - digitsBegin < 6) {
        number = number * 10 + (s[j] - '0');
        ++j;
    }
    if (j == digitsBegin || j >= s.size() || s[j] != '>') {
        return -1;
    }
    // Moved only on success: after a refusal the caller decodes the '<' as an ordinary character.
    i = j + 1;
    return number;
}
}  // namespace

TextLayout::TextLayout(const Font& font, float fontSize, bool bold)
    : font_(font), fontSize_(fontSize), bold_(bold) {}

std::vector<TextLayout::Item> TextLayout::Parse(std::string_view text) {
    std::vector<Item> items;
    // An item uses up at least one byte, so the byte count is an upper bound.
    items.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const int icon = ParseSpriteTag(text, i);
            if (icon >= 0) {
                items.push_back({0, icon});
                continue;
            }
        }
        const char32_t cp = DecodeUtf8(text, i);
        // Dropping carriage returns makes "\r\n" a single line break.
        if (cp != U'\r') {
            items.push_back({cp, -1});
        }
    }
    return items;
}

float TextLayout::Advance(std::size_t index) const {
    const Item& item = items_[index];
    if (item.icon >= 0) {
        return (kIconEm + kIconGapEm) * fontSize_;
    }
    return font_.Advance(item.codepoint, fontSize_);
}

// Kerning applies only between two neighbouring characters inside the range, never next to an
// icon. Place advances by the same rules; changing one without the other would shift centred and
// right-aligned lines.
float TextLayout::Width(std::size_t begin, std::size_t end) const {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += Advance(i);
        if (i + 1 < end && items_[i].icon < 0 && items_[i + 1].icon < 0) {
            width += font_.Kerning(items_[i].codepoint, items_[i + 1].codepoint, fontSize_);
        }
    }
    return width;
}

void TextLayout::AddLine(std::size_t begin, std::size_t end) {
    // Trailing blanks are cut so that alignment goes by what is visible. An empty range still
    // makes a line, which keeps blank lines their height.
    std::size_t last = end;
    while (last > begin && items_[last - 1].icon < 0 && IsSpace(items_[last - 1].codepoint)) {
        --last;
    }
    lines_.push_back({begin, last, Width(begin, last)});
}

// Greedy wrapping: a line breaks at its last space before it overflows; a single word
// wider than the box breaks between characters rather than spilling out of it.
void TextLayout::BreakLines(float wrapWidth) {
    std::size_t begin = 0;
    std::size_t lastSpace = SIZE_MAX;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.icon < 0 && item.codepoint == U'\n') {
            AddLine(begin, i);
            begin = i + 1;
            lastSpace = SIZE_MAX;
            continue;
        }
        const bool space = item.icon < 0 && IsSpace(item.codepoint);
        // Blanks never cause a break, as AddLine trims them at the end. `i > begin` leaves at
        // least one item on a line, even in a box narrower than a glyph.
        if (wrapWidth > 0.0f && !space && i > begin && Width(begin, i + 1) > wrapWidth) {
            if (lastSpace != SIZE_MAX) {
                // The items after the space are carried over to the new line. With room for four
                // equal characters, "ab cd" overflows at "d": the line ends before the space and
                // the next one begins at "c".
                AddLine(begin, lastSpace);
                begin = lastSpace + 1;
            } else {
                AddLine(begin, i);
                begin = i;
            }
            lastSpace = SIZE_MAX;
        }
        if (space) {
            lastSpace = i;
        }
    }
    // The rest has no newline to close it. Empty text therefore still yields one line, and text
    // ending in a newline yields an empty last one.
    AddLine(begin, items_.size());
}

void TextLayout::Place(glm::vec2 boxMin, glm::vec2 boxMax, TextAlign align) {
    const float lineHeight = font_.LineHeight(fontSize_);
    const float ascent = font_.Ascent(fontSize_);
    // Spacing beyond ascent and descent, split evenly above and below the glyphs of a line.
    const float gap = lineHeight - (ascent - font_.Descent(fontSize_));
    // Centres the block: a height of 40 in a box from 0 to 100 starts at 30. Taller text sticks
    // out equally at both ends.
    const float top = (boxMin.y + boxMax.y - size_.y) * 0.5f;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float x = boxMin.x;
        if (align == TextAlign::Center) {
            x = (boxMin.x + boxMax.x - line.width) * 0.5f;
        } else if (align == TextAlign::Right) {
            x = boxMax.x - line.width;
        }
        const float baseline = top + static_cast<float>(l) * lineHeight + gap * 0.5f + ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (item.icon >= 0) {
                const float side = kIconEm * fontSize_;
                // Puts the icon's middle level with the middle of the capitals: at font size 20
                // that is 7.2 above the baseline.
                const float iconTop = baseline - kCapMiddleEm * fontSize_ - side * 0.5f;
                // An icon's position is its top left corner and its size the side of its square; a
                // character's is the pen position on the baseline with the font size.
                glyphs_.push_back(
                    {0, item.icon, {x + kIconGapEm * 0.5f * fontSize_, iconTop}, side, bold_});
            } else if (!IsSpace(item.codepoint)) {
                glyphs_.push_back({item.codepoint, -1, {x, baseline}, fontSize_, bold_});
            }
            x += Advance(i);
            if (i + 1 < line.end && item.icon < 0 && items_[i + 1].icon < 0) {
                x += font_.Kerning(item.codepoint, items_[i + 1].codepoint, fontSize_);
            }
        }
    }
}

TextLayout TextLayout::Build(const UiTextDraw& text) {
    TextLayout layout(Font::Get(text.bold), text.fontSize, text.bold);
    layout.items_ = Parse(text.text);
    // A width of 0 turns wrapping off; only newlines then break lines.
    layout.BreakLines(text.wrap ? text.max.x - text.min.x : 0.0f);
    float width = 0.0f;
    for (const Line& line : layout.lines_) {
        width = std::max(width, line.width);
    }
    layout.lineCount_ = static_cast<int>(layout.lines_.size());
    layout.size_ = {width, layout.font_.LineHeight(text.fontSize) * layout.lineCount_};
    layout.Place(text.min, text.max, text.align);
    return layout;
}

glm::vec2 TextLayout::Measure(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    UiTextDraw draw;
    draw.text = std::string(text);
    draw.fontSize = fontSize;
    draw.bold = bold;
    draw.wrap = wrapWidth > 0.0f;
    // The box only carries the wrap width; its height moves the glyphs but does not affect the
    // size.
    draw.max = {wrapWidth, 0.0f};
    return Build(draw).Size();
}

}  // namespace engine
