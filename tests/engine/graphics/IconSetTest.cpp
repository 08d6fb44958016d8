#include "engine/graphics/IconSet.h"

#include <gtest/gtest.h>

#include "engine/graphics/IconCanvas.h"

namespace engine {
namespace {

// A painter filling a disc of one colour, so each cell can be told apart.
IconPainter Disc(glm::vec4 color) {
    return [color](IconCanvas& c) {
        c.Fill([](glm::vec2 p) { return IconCanvas::Circle(p, 0.7f); }, color);
    };
}

// The premultiplied pixel at the centre of an icon's cell.
glm::ivec4 CellCentre(const IconAtlas& atlas, int icon) {
    const glm::ivec2 at = atlas.CellOrigin(icon) + IconAtlas::kCell / 2;
    const std::size_t i = (static_cast<std::size_t>(at.y) * atlas.Pixels().width + at.x) * 4;
    const auto& rgba = atlas.Pixels().rgba;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

class IconSetTest : public ::testing::Test {
protected:
    Engine engine_{EngineOptions{.seed = 1, .logToConsole = false}};
    IconSet& icons_ = IconSet::Install(engine_);
};

TEST_F(IconSetTest, PaintsEachRegisteredIconInTheCellOfItsNumber) {
    icons_.Register(0, Disc({1, 0, 0, 1}));
    icons_.Register(9, Disc({0, 0, 1, 1}));   // the second row of cells
    icons_.Register(-1, Disc({0, 1, 0, 1}));  // not a number an icon can have
    EXPECT_EQ(&IconSet::Install(engine_), &icons_);
    EXPECT_EQ(icons_.Count(), 10);

    const auto atlas = icons_.Atlas();
    ASSERT_EQ(atlas->Count(), 10);
    EXPECT_EQ(atlas->Pixels().width, IconAtlas::kCell * IconAtlas::kColumns);
    EXPECT_EQ(atlas->Pixels().height, IconAtlas::kCell * 2);
    EXPECT_EQ(CellCentre(*atlas, 0), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(CellCentre(*atlas, 9), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(CellCentre(*atlas, 4), glm::ivec4(0));
    const struct {
        int icon;
        bool has;
    } cases[] = {{0, true}, {9, true}, {4, false}, {10, false}, {-1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(atlas->Has(c.icon), c.has) << c.icon;
        EXPECT_EQ(icons_.Has(c.icon), c.has) << c.icon;
    }
    // The texture rectangle of icon 9: second column, second row.
    const glm::vec4 uv = atlas->Uv(9);
    EXPECT_FLOAT_EQ(uv.x, 1.0f / IconAtlas::kColumns);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.z, 2.0f / IconAtlas::kColumns);
    EXPECT_FLOAT_EQ(uv.w, 1.0f);
}

TEST_F(IconSetTest, TheAtlasIsPaintedAgainOnlyAfterTheSetChanged) {
    icons_.Register(1, Disc({1, 0, 0, 1}));
    const auto first = icons_.Atlas();
    EXPECT_EQ(icons_.Atlas(), first);
    icons_.Register(1, Disc({0, 1, 0, 1}));  // replaces the red disc
    const auto second = icons_.Atlas();
    EXPECT_NE(second, first);
    EXPECT_EQ(CellCentre(*second, 1), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(CellCentre(*first, 1), glm::ivec4(255, 0, 0, 255)) << "a handed-out atlas stays";
}

TEST_F(IconSetTest, AnEmptySetGivesAnAtlasWithoutIcons) {
    const auto atlas = icons_.Atlas();
    EXPECT_EQ(atlas->Count(), 0);
    EXPECT_FALSE(atlas->Has(0));
    EXPECT_GT(atlas->Pixels().height, 0);
}

}  // namespace
}  // namespace engine
