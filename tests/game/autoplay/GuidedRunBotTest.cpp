// The bot's first launch from a fresh data folder, through the real game: it closes the
// terms dialog, follows the guided run's panels through presses and field taps a
// player could make, loses the run and comes back to the menu from the end panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/Loader.h"
#include "game/progression/InGameData.h"
#include "game/progression/UpgradeFamily.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorials/TutorialManager.h"

namespace {

using namespace quadrant;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

class GuidedRunBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loader::Reset();
        dataFolder = fs::temp_directory_path() /
                     ("quadrant-bot-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataFolder);
    }
    void TearDown() override {
        game.reset();
        Loader::Reset();
        fs::remove_all(dataFolder);
    }

    engine::Engine& Launch() {
        game.reset();
        Loader::Reset();
        game = std::make_unique<engine::Engine>(engine::EngineOptions{
            .seed = 5, .dataFolder = dataFolder, .logToConsole = false, .captureLog = true});
        engine::UiSystem::Install(*game).SetScreenSize({720, 1280});
        SetupGame(*game);
        game->Scenes().LoadNow(0);
        return *game;
    }

    fs::path dataFolder;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(GuidedRunBotTest, FromAFreshDataFolderTheBotFollowsTheGuideAndReachesTheMenu) {
    engine::Engine& e = Launch();
    Autoplayer bot(BotStrategy::MatchAndUpgrade);
    std::vector<std::string> steps;  // each step of the guide as it comes, once
    int expAfterTapStep = -1;
    int damage = 0;
    int attackSpeed = 0;
    bool ran = false;
    // An hour of game time is far beyond a first run with the guide's two upgrades.
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        std::vector<engine::PointerEvent> pointers;
        bot.Play(e, pointers);
        e.Step(kFrame, pointers);
        const std::string scene = e.Scenes().ActiveScene().name;
        if (scene == "GameScene" && TutorialManager::Instance) {
            ran = true;
            const std::string now = TutorialStateName(TutorialManager::Instance->State());
            if (steps.empty() ? now != "Empty" : steps.back() != now) {
                if (!steps.empty() && steps.back() == "TapToScene" && InGameData::Instance)
                    expAfterTapStep = InGameData::Instance->Exp();
                steps.push_back(now);
            }
            if (now != "Empty" && InGameData::Instance) {
                damage = InGameData::Instance->LevelOf(UpgradeFamily::Damage);
                attackSpeed = InGameData::Instance->LevelOf(UpgradeFamily::AttackSpeed);
            }
        }
        if (ran && scene == "MainMenu")
            break;
    }
    ASSERT_EQ(e.Scenes().ActiveScene().name, "MainMenu") << "the run did not come back";
    EXPECT_EQ(e.Prefs().GetInt("policy"), 1);
    EXPECT_EQ(e.Prefs().GetInt("IsTutorialComplited"), 1);

    // The guide's steps in their order, each done by the bot (the finishing step passes
    // within the frame of the last press).
    std::erase(steps, "Finish");
    EXPECT_EQ(steps, (std::vector<std::string>{"Starting", "TapToScene", "Experience", "WaitForExp",
                                               "Offensive", "Damage", "AttackSpeed", "Defensive",
                                               "Income", "GameSpeed", "Empty"}));
    EXPECT_LT(expAfterTapStep, TutorialManager::kTapStepExp)
        << "the tap step ends with the bot's tap, not with the experience";
    EXPECT_EQ(damage, 1) << "bought once, as the guide asks, and nothing before it";
    EXPECT_EQ(attackSpeed, 1);

    // Stored on disk: the next launch finds the guide done.
    engine::Engine& again = Launch();
    EXPECT_EQ(again.Prefs().GetInt("IsTutorialComplited"), 1);
}

}  // namespace
