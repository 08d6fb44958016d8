#include "engine/platform/UiBatch.h"

#include <gtest/gtest.h>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/IconAtlas.h"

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
    const FontAtlas* font_ = &FontAtlas::Shared();
    const IconAtlas* icons_ = &IconAtlas::Shared();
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
    frame.ui = {panel, label, icon};
    frame.worldTexts.push_back({"B", {0, 0, 0}});
    frame.worldTexts.push_back({"hidden", {0, 0, -20}});  // behind the camera
    UiBatch batch(*font_, *icons_);
    batch.AddFrame(frame, CameraMatrices::From(frame.camera, 400, 400));

    using K = UiQuadKind;
    EXPECT_EQ(Kinds(batch), (std::vector<K>{K::Glyph, K::Rect, K::Glyph, K::Icon, K::Icon}));
    const auto& v = batch.Vertices();
    // The corner radius is limited to half the shorter side.
    EXPECT_FLOAT_EQ(v[6].params.w, 45.0f);
    // An inline icon keeps its colours and takes only the text's opacity.
    EXPECT_EQ(v[18].color, glm::vec4(1, 1, 1, 0.5f));
    const glm::vec4 coin = icons_->Uv(1);
    EXPECT_EQ(v[24].uv, glm::vec2(coin.x, coin.y));
    // The world text sits around the screen centre.
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 200.0f, 12.0f);
}

}  // namespace
}  // namespace engine
