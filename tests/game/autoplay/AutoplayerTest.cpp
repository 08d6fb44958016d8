#include <gtest/gtest.h>

#include "game/autoplay/Autoplayer.h"
#include "game/progression/UpgradeFamily.h"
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

}  // namespace
