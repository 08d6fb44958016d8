/*
 * Bakes the glyphs of two fonts into one single-channel texture and looks them up by codepoint and
 * weight. The constructor runs the whole pipeline in a fixed order: Bake rasterizes, Pack assigns
 * positions and sets height_, then the pixels are allocated and each bitmap is copied in.
 * Afterwards the lookups read glyphs_, where an entry with an empty pixel rectangle stands for a
 * glyph that exists but draws nothing.
 */
#include "engine/graphics/FontAtlas.h"

#include <algorithm>

#include "engine/graphics/Font.h"

namespace engine {

struct FontAtlas::Pending {
    char32_t codepoint;
    bool bold;
    GlyphBitmap bitmap;
    // Top-left pixel in the atlas, assigned by Pack; it stays zero for an empty bitmap.
    glm::ivec2 position{0};
};

std::vector<char32_t> FontAtlas::Codepoints() {
    std::vector<char32_t> list;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        list.push_back(c);
    }
    // 0x7F to 0x9F are control codes, so the two ranges leave them out.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        list.push_back(c);
    }
    // Turkish letters, typographic punctuation, arrows and the symbols of counters,
    // prices and menus (× • → % are the common ones).
    const char32_t extras[] = {0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F, 0x0152,
                               0x0153, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                               0x2022, 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192,
                               0x2193, 0x2212, 0x221E, 0x2264, 0x2265, 0x25B2, 0x25BC,
                               0x2605, 0x2606, 0x2665, 0x266A, 0x2713, 0x2715, 0xFFFD};
    list.insert(list.end(), std::begin(extras), std::end(extras));
    return list;
}

void FontAtlas::Bake(const Font& font, bool bold, std::vector<Pending>& out) const {
    for (char32_t cp : Codepoints()) {
        // Without an entry, Find later falls back to '?'. When no font was loaded every codepoint
        // is skipped and glyphs_ stays empty.
        if (!font.HasGlyph(cp)) {
            continue;
        }
        Pending glyph{cp, bold, font.Rasterize(cp, kBakeEm)};
        out.push_back(std::move(glyph));
    }
}

// Shelf packing, tallest glyphs first: rows of glyphs left to right, a new row when
// one is full. Good enough for a few hundred glyphs of similar height.
void FontAtlas::Pack(std::vector<Pending>& glyphs) {
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Pending& a, const Pending& b) { return a.bitmap.height > b.bitmap.height; });
    glm::ivec2 cursor{kPadding, kPadding};
    int rowHeight = 0;
    for (Pending& glyph : glyphs) {
        // Empty bitmaps take no space but remain in the list, so the constructor still records
        // them.
        if (glyph.bitmap.width == 0) {
            continue;
        }
        // The right padding must fit as well: a glyph 50 wide at x = 970 would need 970 + 50 + 8 =
        // 1028 > 1024, so it starts the next row at x = 8.
        if (cursor.x + glyph.bitmap.width + kPadding > kWidth) {
            cursor = {kPadding, cursor.y + rowHeight + kPadding};
            rowHeight = 0;
        }
        glyph.position = cursor;
        cursor.x += glyph.bitmap.width + kPadding;
        rowHeight = std::max(rowHeight, glyph.bitmap.height);
    }
    // Round up to a multiple of 64 so mipmap levels keep whole texels.
    height_ = (cursor.y + rowHeight + kPadding + 63) / 64 * 64;
}

FontAtlas::FontAtlas() {
    std::vector<Pending> pending;
    Bake(Font::Regular(), false, pending);
    Bake(Font::Bold(), true, pending);
    Pack(pending);
    // Needs the height_ that Pack has just set. With no glyphs it is still 64, since (8 + 0 + 8 +
    // 63) / 64 * 64 = 64, so the texture is never empty.
    pixels_.assign(static_cast<std::size_t>(kWidth) * height_, 0);
    const glm::vec2 size{static_cast<float>(kWidth), static_cast<float>(height_)};
    for (const Pending& glyph : pending) {
        AtlasGlyph entry;
        const GlyphBitmap& bitmap = glyph.bitmap;
        if (bitmap.width > 0) {
            for (int y = 0; y < bitmap.height; ++y) {
                std::copy_n(&bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width],
                            bitmap.width,
                            &pixels_[static_cast<std::size_t>(glyph.position.y + y) * kWidth +
                                     glyph.position.x]);
            }
            // One texel of margin on each side lets bilinear filtering fade the edge.
            const glm::ivec2 extent{bitmap.width, bitmap.height};
            const glm::vec2 lo = glm::vec2(glyph.position) - 1.0f;
            const glm::vec2 hi = glm::vec2(glyph.position + extent) + 1.0f;
            entry.pixelMin = glyph.position;
            entry.pixelMax = glyph.position + extent;
            entry.uvMin = lo / size;
            entry.uvMax = hi / size;
            // The offsets include the same margin as the texture rectangle, so the glyph is not
            // stretched: a bitmap 30 wide gives a quad of 32 / 64 = 0.5 em.
            entry.offsetMin = (glm::vec2(bitmap.left, bitmap.top) - 1.0f) / kBakeEm;
            entry.offsetMax = entry.offsetMin + (hi - lo) / kBakeEm;
        }
        // Stored even when the bitmap is empty, which lets Find tell a space from a missing glyph.
        glyphs_.emplace(Key(glyph.codepoint, glyph.bold), entry);
    }
}

const FontAtlas& FontAtlas::Shared() {
    static const FontAtlas atlas;
    return atlas;
}

bool FontAtlas::Contains(char32_t codepoint, bool bold) const {
    return glyphs_.count(Key(codepoint, bold)) != 0;
}

const AtlasGlyph* FontAtlas::Find(char32_t codepoint, bool bold) const {
    auto it = glyphs_.find(Key(codepoint, bold));
    if (it == glyphs_.end()) {
        // The substitute is taken from the same weight, and just for codepoints without an entry;
        // a space has one, so it does not turn into '?'.
        it = glyphs_.find(Key(U'?', bold));
        if (it == glyphs_.end()) {
            return nullptr;
        }
    }
    const AtlasGlyph& glyph = it->second;
    return glyph.pixelMax.x > glyph.pixelMin.x ? &glyph : nullptr;
}

std::vector<AtlasGlyph> FontAtlas::AllGlyphs() const {
    std::vector<AtlasGlyph> all;
    // The order is that of the hash map, so callers must not rely on it.
    for (const auto& [key, glyph] : glyphs_) {
        if (glyph.pixelMax.x > glyph.pixelMin.x) {
            all.push_back(glyph);
        }
    }
    return all;
}

}  // namespace engine
