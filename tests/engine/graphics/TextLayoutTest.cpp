/*
 * Lays out short strings at font size 32 and checks where glyphs land, where lines break, how text
 * is decoded and that bold differs from regular. Text fills in a draw, TextLayout::Build turns it
 * into placed glyphs, and Codepoints flattens those into a string to compare. Expected positions
 * and box widths come from TextLayout::Measure and the font's own metrics, so they are not tied to
 * fixed glyph widths.
 */
#include "engine/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/graphics/Font.h"

namespace engine {
namespace {

UiTextDraw Text(std::string text, glm::vec2 min, glm::vec2 max, TextAlign align = TextAlign::Left,
                bool wrap = false) {
    UiTextDraw draw;
    draw.text = std::move(text);
    draw.min = min;
    draw.max = max;
    draw.fontSize = 32.0f;
    draw.align = align;
    draw.wrap = wrap;
    return draw;
}

// Icons and characters end up in one string, in glyph order. A literal '#' in the text would look
// like an icon here.
std::u32string Codepoints(const TextLayout& layout) {
    std::u32string out;
    for (const PlacedGlyph& g : layout.Glyphs()) {
        out.push_back(g.icon >= 0 ? U'#' : g.codepoint);
    }
    return out;
}

TEST(TextLayoutTest, AlignsEachLineInItsBoxAndCentresTheBlock) {
    // The box runs from x = 100 to 300, so centred text starts half its width before 200 and
    // right-aligned text a full width before 300.
    const float width = TextLayout::Measure("Hello", 32.0f).x;
    ASSERT_GT(width, 40.0f);
    struct Case {
        TextAlign align;
        float firstX;
    } const cases[] = {{TextAlign::Left, 100.0f},
                       {TextAlign::Center, 200.0f - width * 0.5f},
                       {TextAlign::Right, 300.0f - width}};
    const Font& font = Font::Regular();
    for (const Case& c : cases) {
        const TextLayout layout = TextLayout::Build(Text("Hello", {100, 0}, {300, 100}, c.align));
        ASSERT_EQ(layout.Glyphs().size(), 5u);
        EXPECT_FLOAT_EQ(layout.Glyphs().front().origin.x, c.firstX);
        // One line, centred vertically: the line box straddles y = 50.
        const float baseline = layout.Glyphs().front().origin.y;
        // The line height cancels out, leaving baseline - (ascent + descent) / 2 = 50, the middle
        // of a box from 0 to 100.
        EXPECT_NEAR(baseline - font.Ascent(32.0f) + font.LineHeight(32.0f) * 0.5f -
                        (font.LineHeight(32.0f) - font.Ascent(32.0f) + font.Descent(32.0f)) * 0.5f,
                    50.0f, 0.01f);
    }
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsWiderThanTheBox) {
    const float twoWords = TextLayout::Measure("aaa bbb", 32.0f).x;
    // The third word overflows in its middle; the line still breaks before it.
    const float boxWidth = TextLayout::Measure("aaa bbb c", 32.0f).x + 1.0f;
    const float lineHeight = Font::Regular().LineHeight(32.0f);

    const TextLayout wrapped =
        TextLayout::Build(Text("aaa bbb ccc", {0, 0}, {boxWidth, 200}, TextAlign::Left, true));
    EXPECT_EQ(wrapped.LineCount(), 2);
    EXPECT_NEAR(wrapped.Size().x, twoWords, 0.01f) << "the trailing space is not counted";
    // Spaces place no glyph, so the six letters of the first two words take indices 0 to 5.
    const PlacedGlyph& firstC = wrapped.Glyphs()[6];
    EXPECT_EQ(firstC.codepoint, U'c');
    EXPECT_FLOAT_EQ(firstC.origin.x, 0.0f);
    // y grows downwards, so the second line has the larger value.
    EXPECT_NEAR(firstC.origin.y - wrapped.Glyphs()[0].origin.y, lineHeight, 0.01f);

    const TextLayout unwrapped = TextLayout::Build(Text("aaa bbb ccc", {0, 0}, {boxWidth, 200}));
    EXPECT_EQ(unwrapped.LineCount(), 1);

    const TextLayout longWord =
        TextLayout::Build(Text("abcdefghijklmnop", {0, 0}, {100, 400}, TextAlign::Left, true));
    // With no space to break at, the word is split between letters, and even the widest piece must
    // fit the box.
    EXPECT_GT(longWord.LineCount(), 2);
    EXPECT_LE(longWord.Size().x, 100.0f);

    // A newline breaks the line even with wrapping off.
    EXPECT_EQ(TextLayout::Build(Text("one\ntwo", {0, 0}, {500, 100})).LineCount(), 2);
    EXPECT_NEAR(TextLayout::Measure("one\ntwo", 32.0f).y, 2.0f * lineHeight, 0.01f);
}

// A tag counts as an icon only with a number in it; otherwise its characters stay as text. A stray
// byte becomes one U+FFFD, and so does a sequence cut short, here two bytes of three. The "b"
// after \xFF is a separate literal because it would otherwise be read as another hex digit.
TEST(TextLayoutTest, DecodesUtf8AndSpriteTags) {
    struct Case {
        const char* text;
        std::u32string expected;  // '#' marks an icon
    } const cases[] = {
        {"×•→é%", U"×•→é%"},
        {"<sprite=0> 12 <sprite=1>", U"#12#"},
        {"<sprite=23>x", U"#x"},
        {"<sprite=>", U"<sprite=>"},
        {"<sprite=a>", U"<sprite=a>"},
        {"<b>", U"<b>"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"a\xE2\x86", U"a\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Codepoints(TextLayout::Build(Text(c.text, {0, 0}, {1000, 100}))), c.expected)
            << c.text;
    }
    const TextLayout icons =
        TextLayout::Build(Text("<sprite=0> 12 <sprite=1>", {0, 0}, {1000, 100}));
    EXPECT_EQ(icons.Glyphs()[0].icon, 0);
    // The glyphs are icon, 1, 2, icon, so the second icon has index 3.
    EXPECT_EQ(icons.Glyphs()[3].icon, 1);
    EXPECT_FLOAT_EQ(icons.Glyphs()[0].size, TextLayout::kIconEm * 32.0f);
    // Icons advance the pen like wide glyphs.
    EXPECT_GT(icons.Glyphs()[1].origin.x, icons.Glyphs()[0].origin.x + icons.Glyphs()[0].size);
}

TEST(TextLayoutTest, BoldIsWiderThanRegular) {
    EXPECT_GT(TextLayout::Measure("Wave 12", 32.0f, true).x,
              TextLayout::Measure("Wave 12", 32.0f).x);
}

}  // namespace
}  // namespace engine
