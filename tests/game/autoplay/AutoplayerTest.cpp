#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/Autoplayer.h"
#include "game/progression/UpgradeFamily.h"
#include "game/services/AdServices.h"
#include "game/services/HouseAds.h"
#include "tests/game/arena/ArenaTestSupport.h"

namespace {

using arenatest::ArenaRun;
using quadrant::Autoplayer;
using quadrant::UpgradeFamily;

// The bot saves up for the family it values most per point of experience; a family
// already at its top level can never be bought, so it must look past it instead of
// saving for it for the rest of the run.
TEST_F(ArenaRun, TheBotPassesOverAFamilyAtItsTopLevel) {
    permanent = [](quadrant::GameData& g) { g.DamageLevel = quadrant::kMaxUpgradeLevel; };
    Start();
    const int attackSpeedBefore = Data().LevelOf(UpgradeFamily::AttackSpeed);
    for (int frame = 0; frame < 60 * 60 && Data().Exp() < 40; ++frame)
        Step();
    ASSERT_GE(Data().Exp(), 40) << "a minute of the first wave pays for one level";
    EXPECT_TRUE(Autoplayer::BuyBestUpgrade());
    EXPECT_EQ(Data().LevelOf(UpgradeFamily::Damage), quadrant::kMaxUpgradeLevel);
    EXPECT_EQ(Data().LevelOf(UpgradeFamily::AttackSpeed), attackSpeedBefore + 1)
        << "the next family in the bot's order";
}

// With the house ads the bot closes every card once its close control comes: each
// minute's interstitial, and the game never stands still for good under one; its
// lost run still ends on the end panel and comes back to the menu.
TEST_F(ArenaRun, TheBotClosesEveryHouseAdAndItsRunReachesTheMenu) {
    permanent = [this](quadrant::GameData&) {
        E().Prefs().SetInt("IsTutorialComplited", 1);
        quadrant::AdServices::Install(E(), std::make_unique<quadrant::HouseAds>(E()), "house");
    };
    Start();
    Autoplayer bot(quadrant::BotStrategy::NeverTap);
    // Half an hour of frames is far beyond a run that no tap defends.
    for (int frame = 0; frame < 60 * 60 * 30 && E().Scenes().ActiveScene().name != "MainMenu";
         ++frame) {
        std::vector<engine::PointerEvent> pointers;
        bot.Play(E(), pointers);
        Step(1, pointers);
    }
    ASSERT_EQ(E().Scenes().ActiveScene().name, "MainMenu");
    const std::vector<std::string> info = E().GetLog().Texts(engine::LogLevel::Info);
    const auto count = [&](const char* line) { return std::count(info.begin(), info.end(), line); };
    EXPECT_GE(count("Showing interstitial ad."), 3);
    EXPECT_EQ(count("Interstitial ad full screen content closed."),
              count("Showing interstitial ad."));
    EXPECT_EQ(E().Find(quadrant::HouseAds::kCanvasName), nullptr);
}

}  // namespace
