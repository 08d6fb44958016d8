#include <gtest/gtest.h>

#include "tests/game/screens/RunScreenTestSupport.h"

using namespace quadrant;
using runscreentest::RunScreenTest;

namespace {

int CountNamed(engine::Engine& e, const std::string& name) {
    int n = 0;
    e.ForEachObject([&](engine::Object& o) { n += o.Name() == name ? 1 : 0; });
    return n;
}

// Health exactly 0 is a loss, just above it is not. The loss goes Lose then Pause in
// one call: normal speed with the speed buttons locked, the tower destroyed.
TEST_F(RunScreenTest, HealthAtZeroLosesTheRunAndAboveItDoesNot) {
    StartRun();
    Press("SpeedIncreaseButton");
    Data().DamageTower(99.5f);
    Step();
    EXPECT_TRUE(TowerStands()) << "0.5 left";
    EXPECT_NE(GameManager::Instance->GameState(), GameStates::Pause);
    Data().DamageTower(0.5f);
    EXPECT_EQ(Data().GetHealth(), 0.0f);
    EXPECT_EQ(GameManager::Instance->GameState(), GameStates::Pause);
    EXPECT_FALSE(TowerStands());
    EXPECT_TRUE(Speed().IsLocked());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    Step();
    EXPECT_FALSE(Tower::Instance);
    EXPECT_EQ(CountNamed(E(), "TowerDestroyEffect"), 1);
}

// Hits still under way after the loss run the check again with health at or below 0;
// the lost tower is neither destroyed again nor are the panels or the speed reset
// again. After a revive the new tower can be lost once more.
TEST_F(RunScreenTest, ALossIsHandledOncePerTower) {
    StartRun();
    Lose();
    Step();
    Speed().IncreaseTimeScale_Button();  // what a second handling would reset
    for (int i = 0; i < 3; ++i) {
        Data().DamageTower(5.0f);
        Step();
    }
    EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
    EXPECT_EQ(CountNamed(E(), "TowerDestroyEffect"), 1);
    Speed().DecreaseTimeScale_Button();
    Run(1.1f);
    GameManager::Instance->ReviveGame(false);
    Step();
    ASSERT_TRUE(TowerStands());
    const int effects = CountNamed(E(), "TowerDestroyEffect");
    Lose();
    Step();
    EXPECT_FALSE(TowerStands());
    EXPECT_EQ(CountNamed(E(), "TowerDestroyEffect"), effects + 1);
}

// A revive brings the run back: a new tower with four turrets, the wave started again
// with an empty arena, half the health (all of it for a super revive) and the revive
// experience. The event is then empty, so a second revive does nothing at all.
TEST_F(RunScreenTest, AReviveRestoresTheRunOnceAndASecondDoesNothing) {
    for (const bool super : {false, true}) {
        StartRun();
        Run(20.0f);
        const int wave = Spawner().WaveIndex();
        const int exp = Data().Exp();
        Lose();
        Run(1.1f);
        Screen().ReviveButton_Func(super);
        const char* what = super ? "super" : "normal";
        EXPECT_FLOAT_EQ(Data().GetHealth(), super ? 100.0f : 50.0f) << what;
        const int gained = Data().Exp() - exp;
        const int factor = super ? 2 : 1;
        EXPECT_TRUE(gained == 9 * wave * factor || gained == 10 * wave * factor) << gained;
        EXPECT_TRUE(Enemies().empty()) << what;
        EXPECT_EQ(GameManager::Instance->OnReviveTower.Count(), 0u) << what;
        EXPECT_EQ(GameManager::Instance->GameState(), GameStates::Pause) << "a revive keeps it";
        Step();
        ASSERT_TRUE(TowerStands()) << what;
        EXPECT_EQ(Towers().GetPlayers().size(), 4u) << what;
        EXPECT_EQ(Spawner().WaveIndex(), wave) << what;
        EXPECT_LT(Spawner().WaveTimerUI(), 0.1f) << "the wave starts again";

        Lose();
        Step();
        const int expAfter = Data().Exp();
        GameManager::Instance->ReviveGame(true);
        Step();
        EXPECT_FALSE(TowerStands()) << what;
        EXPECT_EQ(Data().GetHealth(), 0.0f) << what;
        EXPECT_EQ(Data().Exp(), expAfter) << what;
        EXPECT_TRUE(Speed().IsLocked()) << "the speed buttons stay locked";
    }
}

// The revive event outlives the game scene; after several runs it reaches exactly the
// live run's four listeners, never an earlier run's objects.
TEST_F(RunScreenTest, TheReviveEventReachesOnlyTheCurrentRun) {
    StartRun();
    for (int run = 0; run < 3; ++run) {
        Lose();  // runs that end without a revive leave their subscriptions behind
        Run(1.1f);
        GameManager::Instance->MainMenuButton_Func();
        for (int i = 0; i < 60 && E().Scenes().ActiveScene().name != "MainMenu"; ++i)
            Step();
        E().Scenes().LoadNow(E().Scenes().BuildIndexOf("GameScene"));
        Step();
    }
    EXPECT_EQ(GameManager::Instance->OnReviveTower.Count(), 4u);
    Lose();
    Run(1.1f);
    Press("ReviveButton");
    Step();
    int towers = 0;
    E().ForEachObject([&](engine::Object& o) { towers += o.GetComponent<Tower>() ? 1 : 0; });
    EXPECT_EQ(towers, 1);
    EXPECT_TRUE(Screen().IsRevive());
    EXPECT_FLOAT_EQ(Data().GetHealth(), 50.0f);
}

}  // namespace
