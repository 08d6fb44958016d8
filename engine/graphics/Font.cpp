/*
 * Reads a TrueType file through stb_truetype and answers metric and bitmap queries from it. The
 * constructor sets impl_ as its last step, after every check has passed, so the other methods need
 * just a null test to choose between the face and the fallback. Vertical metrics are stored for em
 * size 1 and glyph metrics pass through emScale, so one Font serves every pixel size.
 */
#include "engine/graphics/Font.h"

#include <stb_truetype.h>

#include <fstream>

namespace engine {

namespace {
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Without a font file every glyph is this wide, a fair average for Latin text.
constexpr float kFallbackAdvance = 0.6f;
}  // namespace

struct Font::Impl {
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay alive and
    // unchanged as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units to pixels at em size 1
};

const Font& Font::Regular() {
    static const Font font(kRegularPath);
    return font;
}

const Font& Font::Bold() {
    static const Font font(kBoldPath);
    return font;
}

Font::Font(const std::string& path) {
    // Opened at the end so that tellg gives the file's size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.resize(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(impl->data.data()),
                   static_cast<std::streamsize>(impl->data.size()))) {
        return;
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    // A negative offset means the data holds no font at that index. Returning here drops the local
    // impl, and the default vertical metrics stay in force.
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->data.data(), offset) == 0) {
        return;
    }
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * impl->emScale;
    descent_ = static_cast<float>(descent) * impl->emScale;
    // Descent is normally negative, so subtracting it adds the depth below the baseline: 1900 -
    // (-480) + 0 gives 2380 units.
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * impl->emScale;
    impl_ = std::move(impl);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph shape, so it counts as not found.
    return impl_ != nullptr && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Advance(char32_t codepoint, float size) const {
    if (impl_ == nullptr) {
        return kFallbackAdvance * size;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * impl_->emScale * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (impl_ == nullptr) {
        return 0.0f;
    }
    const int units = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                    static_cast<int>(right));
    return static_cast<float>(units) * impl_->emScale * size;
}

GlyphBitmap Font::Rasterize(char32_t codepoint, float size) const {
    GlyphBitmap glyph;
    if (impl_ == nullptr) {
        return glyph;
    }
    const float scale = impl_->emScale * size;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen with y down, so y0 is negative for a glyph that rises above
    // the baseline.
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    glyph.top = y0;
    if (glyph.width <= 0 || glyph.height <= 0) {
        // Spaces have an empty box. Both sizes are zeroed so that callers can test the width
        // alone.
        glyph.width = glyph.height = 0;
        return glyph;
    }
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    stbtt_MakeCodepointBitmap(&impl_->info, glyph.coverage.data(), glyph.width, glyph.height,
                              glyph.width, scale, scale, static_cast<int>(codepoint));
    return glyph;
}

}  // namespace engine
