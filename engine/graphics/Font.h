#pragma once
// A TrueType face for layout: advances, kerning and vertical metrics at any pixel size,
// and glyph bitmaps for the atlas. Font sizes are em sizes in pixels. When the font
// file is missing, metrics fall back to a fixed estimate so layout still works.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // offset of the bitmap's top-left from the pen, in pixels (y down)
    int top = 0;
    std::vector<std::uint8_t> coverage;  // width * height, 0..255
};

class Font {
public:
    // Fonts of the bundled family, loaded once on first use.
    static const Font& Regular();
    static const Font& Bold();
    static const Font& Get(bool bold) { return bold ? Bold() : Regular(); }

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Loaded() const { return impl_ != nullptr; }
    bool HasGlyph(char32_t codepoint) const;

    // All in pixels for a font of em size `size`.
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // negative: below baseline
    float LineHeight(float size) const { return lineHeight_ * size; }

    GlyphBitmap Rasterize(char32_t codepoint, float size) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // Vertical metrics per pixel of em size.
    float ascent_ = 0.93f;
    float descent_ = -0.24f;
    float lineHeight_ = 1.17f;
};

}  // namespace engine
