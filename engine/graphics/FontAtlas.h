#pragma once
// One coverage texture holding the glyphs of the regular and the bold font, baked once
// at a large em size; the renderer scales quads from it (mipmaps serve small text).
// Covers ASCII, Latin-1, the Turkish letters and the symbols the game's texts use.
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

struct AtlasGlyph {
    // Quad corners relative to the pen on the baseline, in em units (y down).
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};
    // Texture coordinates of the same corners, 0..1.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    // Atlas pixel rectangle, padding excluded (for checks).
    glm::ivec2 pixelMin{0};
    glm::ivec2 pixelMax{0};
};

class FontAtlas {
public:
    static constexpr float kBakeEm = 64.0f;  // pixels per em in the atlas
    static constexpr int kPadding = 8;       // empty pixels around glyphs keep mipmaps clean
    static constexpr int kWidth = 1024;

    FontAtlas();
    // Baked once per process on first use.
    static const FontAtlas& Shared();

    // The glyph to draw for a codepoint: the glyph itself, else '?'; null for glyphs
    // with nothing to draw (spaces) or when no font is installed.
    const AtlasGlyph* Find(char32_t codepoint, bool bold) const;
    bool Contains(char32_t codepoint, bool bold) const;

    int Width() const { return kWidth; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // one byte a pixel
    // Every glyph with a bitmap, for checks.
    std::vector<AtlasGlyph> AllGlyphs() const;

private:
    struct Pending;
    static std::vector<char32_t> Codepoints();
    void Bake(const Font& font, bool bold, std::vector<Pending>& out) const;
    void Pack(std::vector<Pending>& glyphs);

    static std::uint64_t Key(char32_t codepoint, bool bold) {
        return (static_cast<std::uint64_t>(codepoint) << 1) | (bold ? 1u : 0u);
    }

    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int height_ = 0;
};

}  // namespace engine
