#include "engine/graphics/UiBatch.h"

#include <gtest/gtest.h>

#include "engine/graphics/FontAtlas.h"
#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/IconCanvas.h"

namespace engine {
namespace {

class UiBatchTest : public ::testing::Test {
protected:
    // The kind of each quad (six vertices each), in drawing order.
    static std::vector<UiQuadKind> Kinds(const UiBatch& batch) {
        std::vector<UiQuadKind> kinds;
        for (std::size_t i = 0; i < batch.Vertices().size(); i += 6) {
            kinds.push_back(
                static_cast<UiQuadKind>(static_cast<int>(batch.Vertices()[i].params.x)));
        }
        return kinds;
    }
    static IconPainter Square() {
        return [](IconCanvas& c) {
            c.Fill([](glm::vec2 p) { return IconCanvas::Box(p, glm::vec2(0.5f)); }, glm::vec4(1));
        };
    }
    const FontAtlas* font_ = &FontAtlas::Shared();
    // Icons 0 and 1; 2 has no picture.
    const IconAtlas icons_{{Square(), Square(), IconPainter{}}};
};

TEST_F(UiBatchTest, KeepsTheOrderOfItemsAndWorldTextsGoUnderneath) {
    RenderFrame frame;
    frame.width = 400;
    frame.height = 400;
    frame.camera.position = {0, 0, -10};
    frame.camera.rotation = glm::quat(1, 0, 0, 0);
    UiDraw panel;
    panel.rect = {{10, 10}, {200, 100}, {0, 0, 1, 1}, 500.0f};
    UiDraw icon;
    icon.rect = {{10, 10}, {50, 50}, {1, 1, 1, 1}, 0.0f, 1};
    UiDraw label;
    label.kind = UiDraw::Kind::Text;
    label.text = {"A<sprite=0>", {10, 10}, {200, 100}, 30.0f, {0, 0, 0, 0.5f}};
    UiDraw missing = icon;
    missing.rect.icon = 2;
    const std::vector<UiDraw> ui = {panel, label, icon, missing};
    frame.worldTexts.push_back({"B", {0, 0, 0}});
    frame.worldTexts.push_back({"hidden", {0, 0, -20}});  // behind the camera
    UiBatch batch(*font_, &icons_);
    batch.AddFrame(frame, ui, CameraMatrices::From(frame.camera, 400, 400));

    using K = UiQuadKind;
    EXPECT_EQ(Kinds(batch), (std::vector<K>{K::Glyph, K::Rect, K::Glyph, K::Icon, K::Icon}));
    const auto& v = batch.Vertices();
    // The corner radius is limited to half the shorter side.
    EXPECT_FLOAT_EQ(v[6].params.w, 45.0f);
    // An inline icon keeps its colours and takes only the text's opacity.
    EXPECT_EQ(v[18].color, glm::vec4(1, 1, 1, 0.5f));
    const glm::vec4 coin = icons_.Uv(1);
    EXPECT_EQ(v[24].uv, glm::vec2(coin.x, coin.y));
    // The world text sits around the screen centre.
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 200.0f, 12.0f);
}

TEST_F(UiBatchTest, WithoutIconsOnlyTheIconsAreLeftOut) {
    UiDraw icon;
    icon.rect = {{10, 10}, {50, 50}, {1, 1, 1, 1}, 0.0f, 0};
    UiDraw label;
    label.kind = UiDraw::Kind::Text;
    label.text = {"<sprite=0>A", {10, 10}, {200, 100}, 30.0f};
    UiBatch batch(*font_, nullptr);
    batch.AddRect(icon.rect);
    batch.AddText(label.text);
    EXPECT_EQ(Kinds(batch), std::vector<UiQuadKind>{UiQuadKind::Glyph});
    // The glyph keeps its place after the icon's room.
    UiBatch withIcons(*font_, &icons_);
    withIcons.AddText(label.text);
    ASSERT_EQ(withIcons.Vertices().size(), 12u);
    EXPECT_EQ(batch.Vertices()[0].position, withIcons.Vertices()[6].position);
}

}  // namespace
}  // namespace engine
