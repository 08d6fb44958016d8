/*
 * Reads back the icon atlas that an engine builds once the game's icons are registered, and checks
 * the pixels instead of comparing with stored images. A fixture makes a new engine for each test,
 * registers the icons, then keeps the atlas; one helper turns an icon index and a cell position
 * into a straight-alpha colour. On top of it the tests check shape (clear margin, enough body,
 * distinct outlines), the dark rim of the colour glyphs, and colour, either sampled at chosen
 * points or required to be white.
 */
#include "game/screens/GameIcons.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <set>

#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/IconSet.h"

namespace quadrant {
namespace {

using engine::IconAtlas;
using engine::PixelImage;

struct Pixel {
    // Every channel is 0 where alpha is 0, so a clear pixel reads as black.
    float r, g, b, a;  // straight alpha, 0..1
};

class GameIconsTest : public ::testing::Test {
protected:
    GameIconsTest() {
        RegisterGameIcons(engine_);
        atlas_ = engine::IconSet::Install(engine_).Atlas();
    }

    // Pixel (x, y) of an icon's cell, with the premultiplication undone.
    Pixel At(int icon, int x, int y) const {
        const PixelImage& image = atlas_->Pixels();
        const glm::ivec2 origin = atlas_->CellOrigin(icon);
        // Four bytes per pixel, rows packed at the full atlas width, not the cell width.
        const std::size_t i =
            (static_cast<std::size_t>(origin.y + y) * image.width + origin.x + x) * 4;
        const float a = image.rgba[i + 3] / 255.0f;
        // Without this exit a clear pixel would divide by zero. Otherwise a colour byte of 64
        // under an alpha byte of 128 comes back as about 0.5.
        if (a == 0.0f) {
            return {0, 0, 0, 0};
        }
        return {image.rgba[i] / 255.0f / a, image.rgba[i + 1] / 255.0f / a,
                image.rgba[i + 2] / 255.0f / a, a};
    }
    // Declared before the atlas pointer, so it is ready when the constructor body registers the
    // icons and is destroyed after that pointer is released.
    engine::Engine engine_{engine::EngineOptions{.seed = 1, .logToConsole = false}};
    std::shared_ptr<const IconAtlas> atlas_;
};

TEST_F(GameIconsTest, EveryIconIsSolidInsideAClearMarginAndUnlikeTheOthers) {
    // Fatal, because the loops below use every index up to the count as a cell number.
    ASSERT_EQ(atlas_->Count(), kGameIconCount);
    constexpr int kCell = IconAtlas::kCell;
    std::array<std::bitset<kCell * kCell>, kGameIconCount> masks;
    for (int icon = 0; icon < kGameIconCount; ++icon) {
        int solid = 0;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const Pixel p = At(icon, x, y);
                const bool border = x < 4 || y < 4 || x >= kCell - 4 || y >= kCell - 4;
                if (border) {
                    ASSERT_EQ(p.a, 0.0f) << "icon " << icon << " reaches its cell edge";
                }
                // One bit per pixel, set above half alpha, so the later comparison sees outlines
                // only and two icons differing just in colour count as alike.
                masks[icon][static_cast<std::size_t>(y * kCell + x)] = p.a > 0.5f;
                solid += p.a > 0.5f ? 1 : 0;
            }
        }
        EXPECT_GT(solid, kCell * kCell / 10) << "icon " << icon << " is nearly empty";
    }
    for (int i = 0; i < kGameIconCount; ++i) {
        for (int j = i + 1; j < kGameIconCount; ++j) {
            // The exclusive or keeps pixels solid in exactly one of the two icons; more than a
            // fiftieth of the cell must differ.
            const std::size_t differ = (masks[i] ^ masks[j]).count();
            EXPECT_GT(differ, static_cast<std::size_t>(kCell * kCell / 50))
                << "icons " << i << " and " << j << " look alike";
        }
    }
}

// Each colour has its own glyph icon, and each glyph has a dark rim round its tint, so
// it reads on light and dark backgrounds alike.
TEST_F(GameIconsTest, EachColourHasItsOwnOutlinedGlyph) {
    // A set drops duplicates, so two colours sharing a glyph leave fewer than four entries.
    std::set<int> icons;
    for (int c = 0; c < 4; ++c) {
        const int icon = IconIndex(GlyphIcon(static_cast<ColorType>(c)));
        icons.insert(icon);
        bool rim = false;
        for (int y = 0; y < IconAtlas::kCell && !rim; ++y) {
            const Pixel p = At(icon, IconAtlas::kCell / 2, y);
            // Opaque and nearly black: channels of 0.05, 0.05 and 0.1 add up to 0.2 and pass. The
            // scan stops at the first such pixel.
            rim = p.a > 0.99f && p.r + p.g + p.b < 0.3f;
        }
        EXPECT_TRUE(rim) << "glyph " << c << " has no dark rim above its middle";
    }
    EXPECT_EQ(icons.size(), 4u);
}

TEST_F(GameIconsTest, ColouredIconsCarryTheirColoursAndTheRestAreWhite) {
    struct Case {
        GameIcon icon;
        glm::ivec2 point;  // a pixel inside the icon's body
        bool (*looks)(Pixel);
    } const cases[] = {
        {GameIcon::Coin,
         {64, 40},
         [](Pixel p) { return p.r > 0.9f && p.g > 0.6f && p.g < 0.95f && p.b < 0.5f; }},
        {GameIcon::Experience,
         {64, 30},
         [](Pixel p) { return p.b > 0.9f && p.g > 0.6f && p.r < 0.6f; }},
        {GameIcon::Experience,
         {64, 98},
         [](Pixel p) { return p.b > 0.9f && p.r > 0.5f && p.g < 0.5f; }},
        {GameIcon::Heart, {88, 50}, [](Pixel p) { return p.r > 0.8f && p.g < 0.4f && p.b < 0.5f; }},
        {GameIcon::Mana, {80, 90}, [](Pixel p) { return p.b > 0.8f && p.r < 0.4f; }},
        {GameIcon::Crown, {64, 90}, [](Pixel p) { return p.r > 0.9f && p.g > 0.6f && p.b < 0.6f; }},
        // The glyphs in light tints of their colours: red and magenta apart by blue.
        {GlyphIcon(ColorType::Green),
         {64, 64},
         [](Pixel p) { return p.g > 0.9f && p.r < 0.5f && p.b < 0.5f; }},
        {GlyphIcon(ColorType::Magenta),
         {64, 64},
         [](Pixel p) { return p.r > 0.9f && p.b > 0.9f && p.g < 0.5f; }},
        {GlyphIcon(ColorType::Red),
         {64, 64},
         [](Pixel p) { return p.r > 0.9f && p.g < 0.5f && p.b < 0.5f; }},
        {GlyphIcon(ColorType::Blue),
         {64, 64},
         [](Pixel p) { return p.b > 0.9f && p.r < 0.5f && p.g < 0.5f; }},
    };
    for (const Case& c : cases) {
        const Pixel p = At(static_cast<int>(c.icon), c.point.x, c.point.y);
        EXPECT_GT(p.a, 0.99f) << static_cast<int>(c.icon);
        EXPECT_TRUE(c.looks(p)) << static_cast<int>(c.icon) << ": " << p.r << " " << p.g << " "
                                << p.b;
    }
    const GameIcon tintable[] = {
        GameIcon::Play,  GameIcon::Pause,  GameIcon::Lock,  GameIcon::Gear,  GameIcon::Cross,
        GameIcon::Check, GameIcon::Shield, GameIcon::Skull, GameIcon::Sword, GameIcon::Ring};
    for (GameIcon icon : tintable) {
        for (int y = 0; y < IconAtlas::kCell; y += 3) {
            for (int x = 0; x < IconAtlas::kCell; x += 3) {
                const Pixel p = At(static_cast<int>(icon), x, y);
                // Fainter pixels are skipped since undoing the premultiplication magnifies byte
                // rounding: at an alpha byte of 2, one step in a colour byte shifts the result by
                // 0.5.
                if (p.a > 0.05f) {
                    ASSERT_GT(p.r + p.g + p.b, 2.9f) << "icon " << static_cast<int>(icon);
                }
            }
        }
    }
}

}  // namespace
}  // namespace quadrant
