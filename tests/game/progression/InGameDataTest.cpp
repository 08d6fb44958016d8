/*
 * Exercises the statistics of a single run on top of the permanent record. Start builds an engine
 * with a game manager, the data object, two bars and the run's data, and steps it once; the tests
 * then hit the tower, earn, buy or revive, and read the getters, the bars and the permanent
 * record. Some events and the current instance are reached through the class itself, so there is
 * meant to be one run at a time. Each call of Start replaces the engine, and everything obtained
 * from the one before is invalid from then on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/InGameData.h"
#include "game/screens/HealthBar.h"

using namespace quadrant;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The run's statistics on their own: the persistent data object with a chosen record,
// a game manager for the revive event, and the two bars.
class InGameDataTest : public ::testing::Test {
protected:
    // The order matters: the permanent levels are set before the run's data is created and the
    // bars are attached before the first step, so the run finds both when it starts.
    InGameData& Start(const std::function<void(GameData&)>& permanent = {}) {
        // The new engine is built before the assignment destroys the old one, so for a moment both
        // exist when a test calls Start again.
        e = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 9, .logToConsole = false});
        e->CreateObject("GameManager").AddComponent<GameManager>();
        CreateDataManagerObject(*e);
        // An empty function means no changes, which leaves every permanent level at 0.
        if (permanent)
            permanent(DataManager::Instance->GameData());
        health = &MakeBar("HealthBar");
        mana = &MakeBar("ManaBar");
        auto& data = e->CreateObject("InGameData").AddComponent<InGameData>();
        data._healthBar = engine::Ref<HealthBar>(*health);
        data._manaBar = engine::Ref<HealthBar>(*mana);
        e->Step(kStep);
        return data;
    }
    HealthBar& MakeBar(const char* name) {
        engine::Object& o = e->CreateObject(name);
        auto& bar = o.AddComponent<HealthBar>();
        // The slider sits on the same object as its bar and is attached by hand, because no scene
        // builder does it here.
        bar._healthSlider = engine::Ref<engine::Slider>(o.AddComponent<engine::Slider>());
        return bar;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            e->Step(kStep);
    }
    // Correct only while the permanent experience level is low: at level 25 each enemy already
    // gives 2 and the total would be twice the amount asked for.
    static void GiveExp(InGameData& d, int amount) {
        for (int i = 0; i < amount; ++i)
            d.AddExpPerEnemy();  // 1 each at level 0
    }

    std::unique_ptr<engine::Engine> e;
    // Both bars belong to the engine above and are replaced by the next Start.
    HealthBar* health = nullptr;
    HealthBar* mana = nullptr;
};

TEST_F(InGameDataTest, ARunStartsFromThePermanentBaseValues) {
    InGameData& d = Start();
    // The expected figures are those of permanent level 0, apart from the attack period: it is 0.5
    // here while the permanent attack speed is 0.6, so that value is not simply passed on.
    struct Value {
        const char* name;
        float got;
        float expected;
    };
    for (const Value v :
         {Value{"damage", d.GetDamage(), 2.0f}, Value{"attack period", d.GetAttackSpeed(), 0.5f},
          Value{"reach", d.GetAttackDistance(), 8.0f},
          Value{"colour bonus", d.GetHerkulMultiplier(), 1.05f},
          Value{"critical chance", d.GetCriticalChance(), 1.0f},
          Value{"critical multiplier", d.GetCriticalMultiplier(), 1.5f},
          Value{"health", d.GetHealth(), 100.0f}, Value{"max health", d.GetTargetHealth(), 100.0f},
          Value{"mana", d.GetMana(), 100.0f},
          Value{"regeneration", d.GetHealthRegeneration(), 1.0f},
          Value{"exp per enemy", d.GetExperiencePerEnemy(), 1.0f},
          Value{"coin per wave", d.GetCoinPerWave(), 2.0f}}) {
        EXPECT_FLOAT_EQ(v.got, v.expected) << v.name;
    }
    EXPECT_EQ(d.Exp(), 0);
    EXPECT_EQ(d.Coin(), 0);
    // Gives the bar two thirds of a second to settle before its shown value is read.
    Steps(40);
    EXPECT_FLOAT_EQ(health->_healthSlider->MaxValue(), 100.0f);
    EXPECT_FLOAT_EQ(health->Value(), 100.0f);
}

// The price follows the purchases made in this run, not the total level. With three permanent
// levels the first purchase still costs 40 and not the 98 of level 3, while the value builds on
// the total: 130 health rises to a maximum of 140.
TEST_F(InGameDataTest, InRunLevelsArePricedByThisRunsPurchasesAlone) {
    InGameData& d = Start([](GameData& g) { g.HealthLevel = 3; });
    EXPECT_FLOAT_EQ(d.GetHealth(), 130.0f);
    EXPECT_EQ(d.HealthLevel(), 3);
    int changed = 0;
    int levelUps = 0;
    InGameData::OnDataChanged.Subscribe(*health, [&](InGameData&) { ++changed; });
    d.OnLevelUp.Subscribe(*health, [&](InGameData&) { ++levelUps; });

    GiveExp(d, 39);
    d.IncreaseHealth_Button();
    EXPECT_EQ(d.HealthLevel(), 3) << "39 cannot buy";
    // A refused purchase must raise neither event; both counters only go up, so their sum shows
    // it.
    EXPECT_EQ(changed + levelUps, 0);
    GiveExp(d, 1);
    d.IncreaseHealth_Button();
    EXPECT_EQ(d.Exp(), 0);
    EXPECT_EQ(d.HealthLevel(), 4);
    EXPECT_EQ(d.HealthIncreaseLevel(), 1);
    EXPECT_FLOAT_EQ(d.GetTargetHealth(), 140.0f);
    EXPECT_FLOAT_EQ(d.GetHealth(), 130.0f) << "a bigger maximum does not heal";
    EXPECT_FLOAT_EQ(health->_healthSlider->MaxValue(), 140.0f);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(levelUps, 1);

    // Brings the experience to 53, one short of the second health level. The same 53 pays 40 for
    // the first damage level and leaves 13.
    GiveExp(d, 53);
    d.IncreaseHealth_Button();
    EXPECT_EQ(d.HealthLevel(), 4) << "the second purchase costs 54";
    d.IncreaseDamage_Button();
    EXPECT_FLOAT_EQ(d.GetDamage(), 6.0f) << "another family starts again at 40";
    EXPECT_EQ(d.Exp(), 13);
    const std::vector<int> prices{40, 54, 72, 98, 132, 179};
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(d.GetLevelUpRequiredAmount(level), prices[level]);
}

TEST_F(InGameDataTest, RegenerationAddsOnePointPerIntervalOfTwoMinusTheValue) {
    // At 60 frames a second, 125 frames last just over 2 seconds. Level 10 regenerates at 1.5, so
    // its interval is 0.5 s and gives 4 points; level 20 reaches 2, so the interval is 0 and each
    // frame gives a point.
    struct Case {
        int level;
        int pointsIn125Frames;  // intervals of 1 s, 0.5 s, every frame
    };
    for (const Case c : {Case{0, 2}, Case{10, 4}, Case{20, 125}}) {
        InGameData& d = Start([&c](GameData& g) {
            g.HealthRegenerationLevel = c.level;
            // Raises the maximum to 1100, so that after a hit of 500 there is room for all 125
            // points without reaching the top.
            g.HealthLevel = 100;
            g.ManaRegenerationLevel = c.level;
        });
        d.DamageTower(500.0f);
        d.UseMana(50.0f);
        const float h = d.GetHealth();
        const float m = d.GetMana();
        Steps(125);
        EXPECT_FLOAT_EQ(d.GetHealth() - h, static_cast<float>(c.pointsIn125Frames))
            << "level " << c.level;
        // Only 50 mana was used, so regeneration stops once those 50 points are back, even where
        // 125 frames could give more.
        EXPECT_FLOAT_EQ(d.GetMana() - m, static_cast<float>(std::min(c.pointsIn125Frames, 50)))
            << "level " << c.level;
    }
    // A point added just below the maximum carries it over; nothing clips it.
    InGameData& d = Start();
    // Leaves 99.5, which is below the maximum and so earns one more point, giving 100.5. From
    // there nothing is added, as the second wait shows.
    d.DamageTower(0.5f);
    Steps(70);
    EXPECT_FLOAT_EQ(d.GetHealth(), 100.5f);
    Steps(70);
    EXPECT_FLOAT_EQ(d.GetHealth(), 100.5f);
}

TEST_F(InGameDataTest, AHitBelowZeroRunsTheLoseCheckOnceAndTheNextFrameHoldsZero) {
    InGameData& d = Start();
    // Done before subscribing, so that only the fatal hit is recorded; it leaves 5 health.
    d.DamageTower(95.0f);
    std::vector<float> checks;
    // The event fires inside DamageTower, before a frame can raise health to 0, so a listener sees
    // 5 - 8 = -3 and has to test for zero or less, not for zero.
    InGameData::OnDamageTower.Subscribe(
        *health, [&] { checks.push_back(InGameData::Instance->GetHealth()); });
    d.DamageTower(8.0f);
    EXPECT_EQ(checks, (std::vector<float>{-3.0f}));
    Steps(1);
    EXPECT_FLOAT_EQ(d.GetHealth(), 0.0f);
    // Two seconds would bring two points at this level if regeneration went on.
    Steps(120);
    EXPECT_FLOAT_EQ(d.GetHealth(), 0.0f) << "no regeneration after the loss";
    Steps(31);
    EXPECT_FLOAT_EQ(health->Value(), 0.0f);
}

TEST_F(InGameDataTest, IncomesRoundHalvesToTheEvenNeighbour) {
    // Each level adds 0.02 to a base of 1. Level 25 gives 1.5 and level 75 gives 2.5, and both
    // round to 2; level 125 gives 3.5 and rounds to 4. Levels 24 and 76 lie just beside a half and
    // round normally.
    struct Case {
        int level;
        int perEnemy;
    };
    for (const Case c :
         {Case{0, 1}, Case{24, 1}, Case{25, 2}, Case{75, 2}, Case{76, 3}, Case{125, 4}}) {
        InGameData& d = Start([&c](GameData& g) {
            g.ExperiencePerEnemyLevel = c.level;
            g.CoinPerEnemyLevel = c.level;
            g.ExperiencePerWaveLevel = c.level;
            g.CoinPerWaveLevel = c.level;
        });
        d.AddExpPerEnemy();
        d.AddCoinPerEnemy();
        EXPECT_EQ(d.Exp(), c.perEnemy) << "level " << c.level;
        EXPECT_EQ(d.Coin(), c.perEnemy) << "level " << c.level;
        d.AddExpPerWave();
        d.AddCoinPerWave();
        // Wave income is 2 plus 4 per level, a whole number, so no rounding takes part; level 25
        // adds 102.
        EXPECT_EQ(d.Exp(), c.perEnemy + 2 + 4 * c.level);
        EXPECT_EQ(d.Coin(), c.perEnemy + 2 + 4 * c.level);
    }
}

TEST_F(InGameDataTest, TheRunsCoinsArePaidIntoTheRecordCutTowardZero) {
    // Each enemy is worth one coin at level 0, so the loop earns exactly the number given. Three
    // coins at 1.5 make 4.5 and pay 4; seven make 10.5 and pay 10. The payment is added to the 100
    // already in the record.
    struct Case {
        int coins;
        float multiplier;
        int paid;
    };
    for (const Case c : {Case{3, 1.5f, 4}, Case{7, 1.5f, 10}, Case{7, 1.0f, 7}}) {
        InGameData& d = Start([](GameData& g) { g.Coin = 100; });
        for (int i = 0; i < c.coins; ++i)
            d.AddCoinPerEnemy();
        d.AddCoinToData(c.multiplier);
        EXPECT_EQ(DataManager::Instance->GameData().Coin, 100 + c.paid);
        EXPECT_EQ(d.Coin(), c.coins) << "the run's own coins stay";
    }
}

TEST_F(InGameDataTest, AReviveRefillsHealthByItsKindAndAddsExperienceForTheWave) {
    // Two permanent levels make the maximum 120: an ordinary revive restores half of it, 60, and a
    // super revive all of it. Mana is filled up in both cases.
    struct Case {
        bool super;
        float health;
        int low;
    };
    for (const Case c : {Case{false, 60.0f, 36}, Case{true, 120.0f, 72}}) {
        InGameData& d = Start([](GameData& g) { g.HealthLevel = 2; });
        d.DamageTower(500.0f);
        d.UseMana(70.0f);
        // The hit leaves health far below zero; this frame brings it to 0 first, so the revive
        // starts from the state of a lost run.
        Steps(1);
        GameManager::Instance->OnReviveTower(c.super, 4);
        EXPECT_FLOAT_EQ(d.GetHealth(), c.health);
        EXPECT_FLOAT_EQ(d.GetMana(), 100.0f);
        // Two amounts are accepted, 36 or 40 for the ordinary revive and 72 or 80 for the super
        // one. The offer below is checked on its own, so it need not equal what was granted.
        EXPECT_TRUE(d.Exp() == c.low || d.Exp() == c.low + c.low / 9) << d.Exp();
        const int offer = d.GetReviveExpValue(c.super, 4);
        EXPECT_TRUE(offer == c.low || offer == c.low + c.low / 9) << offer;
    }
}

}  // namespace
