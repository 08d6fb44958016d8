// Permanent upgrades: prices, values, purchases with their notification and save, and
// the one persistent data object across scene changes.
#include <climits>

#include "ProgressionTestSupport.h"
#include "game/progression/SaveData.h"

namespace progressiontest {
namespace {

using quadrant::DataManager;
using quadrant::GameData;

using DataManagerTest = ProgressionTest;

// The expected amounts fit 40 times 1.35 to the power of the level, cut to a whole number: level 2
// gives 72.9 and costs 72, level 4 gives 132.86 and costs 132.
TEST_F(DataManagerTest, PriceOfALevel) {
    const DataManager& dm = StartDataManager();
    const std::pair<int, int> table[] = {
        {0, 40},
        {1, 54},
        {2, 72},
        {3, 98},
        {4, 132},
        {5, 179},
        {10, 804},
        {15, 3606},
        {20, 16170},
        {30, 325142},    // a single-precision power; in
                         // double precision it would be
                         // 325141
        {100, INT_MAX},  // far beyond the int range: held at the top, never negative
    };
    for (const auto& [level, price] : table) {
        EXPECT_EQ(dm.GetLevelUpRequiredAmount(level), price) << "level " << level;
    }
}

// One row per family: its purchase, its level field, its value getter and the value
// at levels 0 and 1 (single precision, the product first: 0.6 + 0.09 is 0.690000057).
struct Family {
    const char* name;
    // Member pointers let one loop drive every family: the purchase and the getter are called on
    // the DataManager, while the level field is read straight from its GameData.
    void (DataManager::*purchase)();
    int GameData::*level;
    float (DataManager::*value)() const;
    float atLevel0;
    float atLevel1;
};

// A new upgrade family needs a row here. SumOfLevels adds up only the fields in this table, so a
// family left out is neither bought nor noticed when it moves by mistake.
const Family kFamilies[] = {
    {"Damage", &DataManager::IncreaseDamageLevel, &GameData::DamageLevel, &DataManager::GetDamage,
     2.0f, 6.0f},
    {"AttackSpeed", &DataManager::IncreaseAttackSpeedLevel, &GameData::AttackSpeedLevel,
     &DataManager::GetAttackSpeed, 0.6f, 0.690000057f},
    {"AttackDistance", &DataManager::IncreaseAttackDistanceLevel, &GameData::AttackDistanceLevel,
     &DataManager::GetAttackDistance, 8.0f, 8.10000038f},
    {"HerkulMultiplier", &DataManager::IncreaseHerkulMultiplierLevel,
     &GameData::HerkulMultiplierLevel, &DataManager::GetHerkulMultiplier, 1.05f, 1.0999999f},
    {"CriticalChance", &DataManager::IncreaseCriticalChanceLevel, &GameData::CriticalChanceLevel,
     &DataManager::GetCriticalChange, 1.0f, 2.0f},
    {"CriticalMultiplier", &DataManager::IncreaseCriticalMultiplierLevel,
     &GameData::CriticalMultiplierLevel, &DataManager::GetCriticalMultiplier, 1.5f, 1.60000002f},
    {"Health", &DataManager::IncreaseHealthLevel, &GameData::HealthLevel, &DataManager::GetHealth,
     100.0f, 110.0f},
    {"HealthRegeneration", &DataManager::IncreaseHealthRegenerationLevel,
     &GameData::HealthRegenerationLevel, &DataManager::GetHealthRegeneration, 1.0f, 1.04999995f},
    {"Mana", &DataManager::IncreaseManaLevel, &GameData::ManaLevel, &DataManager::GetMana, 100.0f,
     110.0f},
    {"ManaRegeneration", &DataManager::IncreaseManaRegenerationLevel,
     &GameData::ManaRegenerationLevel, &DataManager::GetManaRegeneration, 1.0f, 1.04999995f},
    {"ExperiencePerEnemy", &DataManager::IncreaseExperiencePerEnemyLevel,
     &GameData::ExperiencePerEnemyLevel, &DataManager::GetExpPerEnemy, 1.0f, 1.01999998f},
    {"ExperiencePerWave", &DataManager::IncreaseExperiencePerWaveLevel,
     &GameData::ExperiencePerWaveLevel, &DataManager::GetExpPerWave, 2.0f, 6.0f},
    {"CoinPerEnemy", &DataManager::IncreaseCoinPerEnemyLevel, &GameData::CoinPerEnemyLevel,
     &DataManager::GetCoinPerEnemy, 1.0f, 1.01999998f},
    {"CoinPerWave", &DataManager::IncreaseCoinPerWaveLevel, &GameData::CoinPerWaveLevel,
     &DataManager::GetCoinPerWave, 2.0f, 6.0f},
};

// With one purchase made from a fresh record the sum must be 1. Together with the check that the
// bought field is 1, this shows that the other listed levels stayed at 0.
int SumOfLevels(const GameData& d) {
    int sum = 0;
    for (const Family& f : kFamilies)
        sum += d.*f.level;
    return sum;
}

TEST_F(DataManagerTest, EachPurchaseRaisesItsOwnFamilyForForty) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        // Ending the engine saves the record, so the previous family's level is on disk by now.
        // Without this removal the next start would load it, and both the level 0 value and the
        // sum of 1 would fail.
        fs::remove_all(SaveFolder());
        Restart();
        DataManager& dm = StartDataManager();
        GameData& d = dm.GameData();
        // Values are compared exactly, not within a tolerance, so a change in the order or
        // precision of the arithmetic fails here.
        EXPECT_EQ((dm.*f.value)(), f.atLevel0);
        // Exactly the price of level 0, so the purchase succeeds and must leave 0 coins.
        d.Coin = 40;

        (dm.*f.purchase)();

        EXPECT_EQ(d.*f.level, 1);
        EXPECT_EQ(SumOfLevels(d), 1);  // no other family moved
        EXPECT_EQ(d.Coin, 0);
        EXPECT_EQ((dm.*f.value)(), f.atLevel1);
        Quit();
    }
}

TEST_F(DataManagerTest, CoinsMustCoverThePriceExactlyIsEnough) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    // One coin short, the exact price and six over it: 53 is refused and kept, 54 leaves 0, 60
    // leaves 6.
    for (const Case c : {Case{53, false, 53}, Case{54, true, 0}, Case{60, true, 6}}) {
        SCOPED_TRACE(c.coins);
        fs::remove_all(SaveFolder());
        Restart();
        DataManager& dm = StartDataManager();
        // Set after the load and directly in memory, so nothing has been saved or notified before
        // the purchase under test.
        dm.GameData().HealthLevel = 1;  // the next level costs 54
        dm.GameData().Coin = c.coins;
        int notices = 0;
        // The handler holds references to this iteration's locals, which outlive the engine
        // because Quit comes before the end of the loop body.
        dm.OnDataUpdate.Subscribe([&](DataManager& sender) {
            EXPECT_EQ(&sender, &dm);
            ++notices;
        });

        dm.IncreaseHealthLevel();

        EXPECT_EQ(dm.GameData().Coin, c.coinsAfter);
        EXPECT_EQ(dm.GameData().HealthLevel, c.bought ? 2 : 1);
        // Health is 100 plus 10 a level, so level 2 gives 120 and a refused purchase stays at 110.
        EXPECT_EQ(dm.GetHealth(), c.bought ? 120.0f : 110.0f);
        EXPECT_EQ(notices, c.bought ? 1 : 0);
        // This and the file check must come before Quit, which saves on its own and would create
        // the file even after a refusal. The log also goes away with the engine.
        EXPECT_EQ(CountLines("Saved!"), c.bought ? 1 : 0);
        EXPECT_EQ(fs::exists(SaveFile()), c.bought);
        // Too few coins is an ordinary outcome, so a refusal leaves no warning.
        EXPECT_TRUE(Log().Texts(engine::LogLevel::Warning).empty());
        Quit();
    }
}

TEST_F(DataManagerTest, EveryPurchaseNotifiesOnceAfterTheFileHoldsIt) {
    DataManager& dm = StartDataManager();
    // Pays for levels 0 and 1 with 10 left over: 104 - 40 = 64, then 64 - 54 = 10.
    dm.GameData().Coin = 40 + 54 + 10;
    std::vector<std::pair<int, int>> seenInFile;  // (level, coins) at each notice
    // The file is read inside the notice itself. If the notice came before the save, the first
    // read would miss level 1 and the second would still show {1, 64}.
    dm.OnDataUpdate.Subscribe([&](DataManager&) {
        const auto saved = quadrant::SaveData::FromJson(ReadSaveFile()).data;
        seenInFile.emplace_back(saved.CriticalChanceLevel, saved.Coin);
    });

    dm.IncreaseCriticalChanceLevel();
    dm.IncreaseCriticalChanceLevel();
    dm.IncreaseCriticalChanceLevel();  // 72 needed, 10 left: refused

    const std::vector<std::pair<int, int>> expected = {{1, 64}, {2, 10}};
    EXPECT_EQ(seenInFile, expected);
    EXPECT_EQ(dm.GetCriticalChange(), 3.0f);
}

// No save file exists, so the first frame leaves the constructed record as it was. The one skill
// slot differs from a loaded file without a slot count, which gives 0 slots.
TEST_F(DataManagerTest, NewPlayerStartsFromTheConstructionValues) {
    const GameData& d = StartDataManager().GameData();
    EXPECT_EQ(d.Coin, 0);
    EXPECT_EQ(d.ActiveSkillCount, 1);
    EXPECT_TRUE(d.ActiveSkills.empty());
    EXPECT_EQ(SumOfLevels(d), 0);
    EXPECT_EQ(d.LevelUpRequiredMultiplier, 40.0f);
}

// Two scenes that each hold a "DataManager" object, as a scene reload would.
void UseTwoScenesWithADataObject(engine::Engine& e) {
    // Both scenes share one builder, which works on the engine passed to it and captures nothing,
    // so it stays valid after this function returns.
    const auto build = [](engine::Engine& en) { quadrant::CreateDataManagerObject(en); };
    e.Scenes().SetBuildList({{"MainMenu", build}, {"GameScene", build}});
}

// Find gives a single object and can't reveal a second one of the same name, so the duplicates are
// counted over all objects.
int CountObjectsNamed(const engine::Engine& e, const std::string& name) {
    int n = 0;
    e.ForEachObject([&](const engine::Object& o) { n += o.Name() == name ? 1 : 0; });
    return n;
}

TEST_F(DataManagerTest, ALaterSceneDoesNotDuplicateTheRecord) {
    WriteSaveFile(R"({"data":{"Coin":5}})");
    engine::Engine& e = Restart();
    UseTwoScenesWithADataObject(e);
    // Index 0 is MainMenu, the first entry of the build list. The step after it is the first
    // active frame, in which the file's 5 coins are loaded.
    e.Scenes().LoadNow(0);
    e.Step(kStep);
    DataManager* first = DataManager::Instance.Get();
    quadrant::SaveManager* firstSaver = quadrant::SaveManager::Instance.Get();
    // It differs from the 5 in the file, so a duplicate that loaded again into the shared record
    // would show up as 5.
    first->GameData().Coin = 77;  // e.g. a run's payout, not yet saved

    e.Scenes().LoadScene("GameScene");
    e.Step(kStep);  // the scene changes at the end of this frame
    e.Step(kStep);  // its duplicate goes away at the end of this one
    // Going back to the first scene builds its data object once more, so returning is covered as
    // well as moving on.
    e.Scenes().LoadScene("MainMenu");
    e.Step(kStep);
    e.Step(kStep);

    EXPECT_EQ(DataManager::Instance.Get(), first);
    EXPECT_EQ(quadrant::SaveManager::Instance.Get(), firstSaver);
    EXPECT_EQ(CountObjectsNamed(e, "DataManager"), 1);
    EXPECT_EQ(first->GameData().Coin, 77);  // no duplicate reloaded the file
    EXPECT_EQ(CountLines("Load!"), 1);
    EXPECT_EQ(CountLines("Saved!"), 0);  // nor saved as it went
    EXPECT_EQ(e.Find("DataManager"), &first->GetObject());
}

TEST_F(DataManagerTest, EndOfTheApplicationSavesChangesMadeWithoutANotice) {
    DataManager& dm = StartDataManager();
    // Plain field writes trigger neither a save nor a notice; only the shutdown in Quit puts them
    // into the file.
    dm.GameData().Coin = 321;
    dm.GameData().ActiveSkills.push_back("ShockBomb");
    Quit();

    // Reading the file needs only its path, so it works after Quit, when there is no engine left
    // to ask.
    const auto saved = quadrant::SaveData::FromJson(ReadSaveFile()).data;
    EXPECT_EQ(saved.Coin, 321);
    EXPECT_EQ(saved.ActiveSkills, std::vector<std::string>{"ShockBomb"});
}

TEST_F(DataManagerTest, ADataObjectThatNeverBecameActiveLeavesTheFileAlone) {
    WriteSaveFile(R"({"data":{"Coin":5}})");
    quadrant::CreateDataManagerObject(Restart());
    Quit();  // before its first frame: it has not loaded, so it must not save
    // The whole text is compared because a save writes every member: even one that kept the 5
    // coins would change this short line.
    EXPECT_EQ(ReadSaveFile(), R"({"data":{"Coin":5}})");
}

}  // namespace
}  // namespace progressiontest
