// The skill page drawn in a hidden window, built into a bare canvas as the menu will
// host it, with a card equipped and that card's popup open: the picture is not one flat
// colour, and scripts/skill-screens.sh keeps it as docs/screens/skill-page.png
// (QUADRANT_SKILL_PAGE_PNG names the file to write).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/graphics/FrameCollector.h"
#include "engine/graphics/ImageFile.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneProps.h"
#include "game/scenes/SkillPage.h"
#include "game/scenes/UiFactory.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillHandler.h"
#include "tests/engine/platform/TestWindow.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

TEST(SkillPagePicture, ThePageWithAnEquippedCardAndItsPopupDraws) {
    std::string error;
    auto window = engine::test::CreateTestWindow(kWidth, kHeight, error);
    if (!window)
        GTEST_SKIP() << "no window: " << error;
    auto gl = engine::GlRenderBackend::Create(&error);
    ASSERT_TRUE(gl) << error;

    engine::Engine e(engine::EngineOptions{.logToConsole = false, .captureLog = true});
    engine::UiSystem::Install(e).SetScreenSize({kWidth, kHeight});
    quadrant::SetupGame(e);
    quadrant::props::MakeCamera(e, {0.0f, 7.5f, -11.0f}, {0.0f, 1.2f, 0.0f});
    quadrant::CreateDataManagerObject(e);
    e.Step(1.0f / 60.0f);
    quadrant::GameData& data = quadrant::DataManager::Instance->GameData();
    data.ActiveSkillCount = 2;
    data.ActiveSkills = {"ShockBomb"};
    engine::Object& canvas = quadrant::ui::MakeCanvas(e, "TestCanvas");
    engine::Object& page = quadrant::ui::MakeChild(canvas, "SkillPage");
    quadrant::SkillEquipController& controller = quadrant::BuildSkillPage(page);
    for (int i = 0; i < 3; ++i)
        e.Step(1.0f / 60.0f);
    ASSERT_FALSE(controller.SkillList().empty());
    controller.SkillList().front()->InfoButton_Func();
    // The popup's pop-in animation plays out.
    for (int i = 0; i < 30; ++i)
        e.Step(1.0f / 60.0f);

    engine::FrameCollector frames;
    frames.Draw(e, *gl, kWidth, kHeight);
    engine::PixelImage image;
    ASSERT_TRUE(gl->ReadPixels(image));
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97) {
        colours.insert(static_cast<std::uint32_t>(image.rgba[i]) << 16 |
                       static_cast<std::uint32_t>(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 40u);
    if (const char* out = std::getenv("QUADRANT_SKILL_PAGE_PNG")) {
        EXPECT_TRUE(engine::WritePng(image, out)) << out;
    }
}

}  // namespace
