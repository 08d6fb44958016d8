// Coins and levels stay within their bounds: out-of-range values in a save are held at
// the nearer bound on load (a warning each, the rest of the record kept), and
// purchases and payouts stop at the top instead of overflowing.
#include <climits>
#include <string>

#include "ProgressionTestSupport.h"
#include "game/progression/InGameData.h"

namespace progressiontest {
namespace {

using quadrant::DataManager;
using quadrant::GameData;
using quadrant::kMaxCoin;
using quadrant::kMaxUpgradeLevel;

using RecordBoundsTest = ProgressionTest;

// Members not passed here keep the defaults of a fresh SaveObject, so comparing whole records also
// catches a bound applied to the wrong member.
GameData::SaveObject Record(int coin, int damageLevel, int healthLevel) {
    GameData::SaveObject r;
    r.Coin = coin;
    r.DamageLevel = damageLevel;
    r.HealthLevel = healthLevel;
    return r;
}

TEST_F(RecordBoundsTest, OutOfRangeCoinsAndLevelsAreHeldAtTheirBoundsOnLoad) {
    struct Case {
        const char* members;  // inside {"data":{...}}
        GameData::SaveObject expected;
        int warnings;
    };
    GameData::SaveObject noSlots;
    noSlots.ActiveSkillCount = 0;
    // Several numbers don't fit an int, so they must be bounded before they are narrowed.
    // 18446744073709551615 cut to 32 bits would be -1 and end at 0 instead of kMaxCoin;
    // -9223372036854775808 would become 0 with no warning, which the warning count catches.
    const Case cases[] = {
        {R"("Coin":-5,"DamageLevel":3)", Record(0, 3, 0), 1},
        {R"("Coin":9999999999,"DamageLevel":3)", Record(kMaxCoin, 3, 0), 1},
        {R"("Coin":2147483647)", Record(kMaxCoin, 0, 0), 1},
        {R"("Coin":18446744073709551615)", Record(kMaxCoin, 0, 0), 1},
        {R"("HealthLevel":-2147483648,"Coin":12)", Record(12, 0, 0), 1},
        {R"("HealthLevel":2147483647)", Record(0, 0, kMaxUpgradeLevel), 1},
        {R"("HealthLevel":-9223372036854775808)", Record(0, 0, 0), 1},
        {R"("DamageLevel":1001,"HealthLevel":-1,"Coin":-1)", Record(0, kMaxUpgradeLevel, 0), 3},
        {R"("ActiveSkillCount":-3)", noSlots, 1},
        // The bounds themselves are fine.
        {R"("Coin":1000000000,"DamageLevel":1000,"HealthLevel":0)",
         Record(kMaxCoin, kMaxUpgradeLevel, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // Clears the whole data folder, since the folder for damaged files lies beside the save
        // folder and is checked below.
        fs::remove_all(dataFolder_);
        WriteSaveFile(std::string(R"({"data":{)") + c.members + "}}");
        Restart();
        const DataManager& dm = StartDataManager();

        EXPECT_EQ(dm.GameData().GetSaveObject(), c.expected);
        // One warning is due for each member out of range, not one for each file: the row with
        // 1001, -1 and -1 expects three.
        const auto warnings = Log().Texts(engine::LogLevel::Warning);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
        for (const std::string& w : warnings)
            EXPECT_NE(w.find(SaveFile().string()), std::string::npos) << w;
        EXPECT_EQ(CountLines("Load!"), 1) << "a load, not a damaged file";
        EXPECT_FALSE(fs::exists(DamagedFolder()));
        // Whatever the file said, a run starts with a positive maximum health.
        EXPECT_GE(dm.GetHealth(), 100.0f);
        // Must happen before the next iteration writes its file. An engine still alive would be
        // ended by Restart, and its closing save would overwrite that file.
        Quit();
    }
}

TEST_F(RecordBoundsTest, PermanentPurchasesStopAtTheTopLevel) {
    struct Case {
        int level;
        int coins;
        int levelAfter;
        int coinsAfter;
    };
    // INT_MAX coins lie above kMaxCoin, so such a balance is set directly in memory, where the
    // bounds of a load don't apply. The first row pays all of it for the last level; the other two
    // must leave coins and level untouched.
    const Case cases[] = {
        {kMaxUpgradeLevel - 1, INT_MAX, kMaxUpgradeLevel, 0},  // its price is INT_MAX
        {kMaxUpgradeLevel, INT_MAX, kMaxUpgradeLevel, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // set in memory: still no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        fs::remove_all(dataFolder_);
        Restart();
        DataManager& dm = StartDataManager();
        dm.GameData().HealthLevel = c.level;
        dm.GameData().Coin = c.coins;
        dm.IncreaseHealthLevel();
        EXPECT_EQ(dm.GameData().HealthLevel, c.levelAfter);
        EXPECT_EQ(dm.GameData().Coin, c.coinsAfter);
        Quit();
    }
}

TEST_F(RecordBoundsTest, PricesOfHugeAndNegativeLevelsStayWithinTheIntRange) {
    const DataManager& dm = StartDataManager();
    // Negative levels divide instead of multiply: level -1 gives 29.6, cut to 29, and INT_MIN
    // shrinks the price to 0.
    const std::pair<int, int> table[] = {
        {kMaxUpgradeLevel, INT_MAX},
        {INT_MAX, INT_MAX},
        {-1, 29},  // 40 / 1.35
        {INT_MIN, 0},
    };
    for (const auto& [level, price] : table)
        EXPECT_EQ(dm.GetLevelUpRequiredAmount(level), price) << "level " << level;
    // Converting a NaN to int is undefined in C++, so it needs a defined result, and the highest
    // price is the one that gives nothing away.
    EXPECT_EQ(quadrant::UpgradePrice(3, std::numeric_limits<float>::quiet_NaN()), INT_MAX)
        << "a price that is not a number is never free";
    // A negative multiplier would give about -98 at level 3; held at 0, a purchase can never add
    // coins.
    EXPECT_EQ(quadrant::UpgradePrice(3, -40.0f), 0);
}

TEST_F(RecordBoundsTest, InRunPurchasesAndPayoutsStopAtTheTop) {
    quadrant::DataManager& dm = StartDataManager();
    // The permanent levels are set before the run object exists, because the run's own levels
    // start from them: health already at the top, damage one below it.
    dm.GameData().HealthLevel = kMaxUpgradeLevel;
    dm.GameData().DamageLevel = kMaxUpgradeLevel - 1;
    dm.GameData().ExperiencePerEnemyLevel = kMaxUpgradeLevel;  // 21 a kill
    dm.GameData().CoinPerEnemyLevel = kMaxUpgradeLevel;        // 21 a kill
    auto& run = Runtime().CreateObject("InGameData").AddComponent<quadrant::InGameData>();
    Runtime().Step(kStep);
    // Each kill gives 1 + 0.02 * 1000 = 21, so the run holds 840 experience before the first
    // button.
    for (int i = 0; i < 40; ++i)
        run.AddExpPerEnemy();

    run.IncreaseHealth_Button();
    EXPECT_EQ(run.HealthLevel(), kMaxUpgradeLevel);
    EXPECT_EQ(run.Exp(), 40 * 21) << "nothing paid for a level that cannot be had";
    run.IncreaseDamage_Button();
    EXPECT_EQ(run.DamageLevel(), kMaxUpgradeLevel);
    run.IncreaseDamage_Button();
    EXPECT_EQ(run.DamageLevel(), kMaxUpgradeLevel);
    // Counts the one level gained in this run, from 999 to 1000; the second press adds nothing.
    EXPECT_EQ(run.DamageIncreaseLevel(), 1);

    struct Payout {
        int coinsBefore;
        float multiplier;
        int coinsAfter;
    };
    // Ten kills at 21 coins make 210, the amount each payout below multiplies.
    for (int i = 0; i < 10; ++i)
        run.AddCoinPerEnemy();
    // The first row would pass the top by 205 coins and is held there, and the huge multipliers
    // end at the bounds, 0 for the negative one. The last pays 100 + 210 = 310, which also shows
    // that earlier payouts don't use up the run's coins.
    for (const Payout p : {Payout{kMaxCoin - 5, 1.0f, kMaxCoin}, Payout{0, 1e30f, kMaxCoin},
                           Payout{100, -1e30f, 0}, Payout{100, 1.0f, 310}}) {
        dm.GameData().Coin = p.coinsBefore;
        run.AddCoinToData(p.multiplier);
        EXPECT_EQ(dm.GameData().Coin, p.coinsAfter) << p.multiplier;
    }
}

}  // namespace
}  // namespace progressiontest
