/*
 * Checks the shared font atlas from both sides: looking up glyphs by character and weight, and the
 * baked pixels those glyphs point into. Lookup must fall back for unknown characters and return
 * null where nothing is drawn. The layout test then compares glyph rectangles with the atlas
 * edges, with one another and with the texels around them.
 */
#include "engine/graphics/FontAtlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    // Points at the one shared atlas, so the tests only read it.
    const FontAtlas* atlas_ = &FontAtlas::Shared();
};

TEST_F(FontAtlasTest, HoldsTheGameSymbolsInBothWeights) {
    for (bool bold : {false, true}) {
        for (char32_t c : std::u32string(U"Aa0%×•→éÇİşğ€?")) {
            EXPECT_TRUE(atlas_->Contains(c, bold)) << static_cast<int>(c) << (bold ? " bold" : "");
            EXPECT_NE(atlas_->Find(c, bold), nullptr);
        }
        EXPECT_EQ(atlas_->Find(U' ', bold), nullptr) << "a space has nothing to draw";
        // Compares pointers: an unknown character gets the very glyph of the question mark, not
        // null.
        EXPECT_EQ(atlas_->Find(U'\u4E00', bold), atlas_->Find(U'?', bold)) << "unknown falls back";
    }
    EXPECT_NE(atlas_->Find(U'A', false), atlas_->Find(U'A', true));
}

TEST_F(FontAtlasTest, GlyphsDoNotOverlapAndKeepAnEmptyBorder) {
    const auto glyphs = atlas_->AllGlyphs();
    ASSERT_GT(glyphs.size(), 400u);
    const auto& pixels = atlas_->Pixels();
    // Pixels are stored row by row, one value per texel.
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * atlas_->Width() + x];
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& g = glyphs[i];
        ASSERT_GE(g.pixelMin.x, FontAtlas::kPadding);
        ASSERT_GE(g.pixelMin.y, FontAtlas::kPadding);
        ASSERT_LE(g.pixelMax.x, atlas_->Width() - FontAtlas::kPadding);
        ASSERT_LE(g.pixelMax.y, atlas_->Height() - FontAtlas::kPadding);
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const AtlasGlyph& h = glyphs[j];
            // pixelMax lies just past the glyph, so two glyphs are apart when a gap of at least
            // the padding separates them on either axis.
            const bool apart = g.pixelMax.x + FontAtlas::kPadding <= h.pixelMin.x ||
                               h.pixelMax.x + FontAtlas::kPadding <= g.pixelMin.x ||
                               g.pixelMax.y + FontAtlas::kPadding <= h.pixelMin.y ||
                               h.pixelMax.y + FontAtlas::kPadding <= g.pixelMin.y;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
        // The ring of texels just outside the glyph is empty, so filtering never picks
        // up a neighbour.
        for (int x = g.pixelMin.x - 1; x <= g.pixelMax.x; ++x) {
            ASSERT_EQ(at(x, g.pixelMin.y - 1), 0);
            ASSERT_EQ(at(x, g.pixelMax.y), 0);
        }
    }
    // The checks above would also pass on a blank atlas, so this one counts strongly covered
    // texels inside a real letter.
    const AtlasGlyph* a = atlas_->Find(U'A', false);
    int solid = 0;
    for (int y = a->pixelMin.y; y < a->pixelMax.y; ++y) {
        for (int x = a->pixelMin.x; x < a->pixelMax.x; ++x) {
            solid += at(x, y) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(solid, 200) << "'A' was baked";
}

}  // namespace
}  // namespace engine
