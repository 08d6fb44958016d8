// The save file: its exact text, what comes back after a restart, and what a load
// does with files that are missing, empty, incomplete or damaged.
#include <fstream>

#include "ProgressionTestSupport.h"
#include "game/progression/SaveData.h"

namespace progressiontest {
namespace {

using quadrant::GameData;

constexpr const char* kGoldenLine =
    R"({"data":{"Coin":1234,"ActiveSkillCount":2,"ActiveSkills":["Satellite","ShockBomb"],)"
    R"("SkillHandlers":[],"MusicToggle":false,"SoundToggle":false,"DamageLevel":1,)"
    R"("AttackSpeedLevel":2,"AttackDistanceLevel":3,"HerkulMultiplierLevel":4,)"
    R"("CriticalChanceLevel":5,"CriticalMultiplierLevel":6,"HealthLevel":7,)"
    R"("HealthRegenerationLevel":8,"ManaLevel":9,"ManaRegenerationLevel":10,)"
    R"("ExperiencePerEnemyLevel":11,"ExperiencePerWaveLevel":12,"CoinPerEnemyLevel":13,)"
    R"("CoinPerWaveLevel":14}})";

using SaveFileTest = ProgressionTest;

TEST_F(SaveFileTest, SaveWritesTheGoldenLineToTheFileAndThePreference) {
    quadrant::DataManager& dm = StartDataManager();
    FillDistinct(dm.GameData());
    dm.GameData().DamageIncreaseMultiplier = 9.0f;  // tuning is not part of the save

    quadrant::SaveManager::Instance->OnSave();

    EXPECT_EQ(ReadSaveFile(), kGoldenLine);
    EXPECT_EQ(Runtime().Prefs().GetString("SystemSave"), kGoldenLine);
    EXPECT_EQ(CountLines("Saved!"), 1);
}

TEST_F(SaveFileTest, RecordComesBackAfterARestart) {
    FillDistinct(StartDataManager().GameData());
    const GameData::SaveObject saved = quadrant::DataManager::Instance->GameData().GetSaveObject();
    Quit();  // the data manager saves as the application ends

    Restart();
    quadrant::CreateDataManagerObject(Runtime());
    // Loading waits for the object's first active frame.
    EXPECT_EQ(quadrant::DataManager::Instance->GameData().Coin, 0);
    Runtime().Step(kStep);

    EXPECT_EQ(quadrant::DataManager::Instance->GameData().GetSaveObject(), saved);
    EXPECT_EQ(CountLines("Load!"), 1);
}

TEST_F(SaveFileTest, MembersMissingFromTheFileReadAsEmptyValues) {
    struct Case {
        const char* text;
        GameData::SaveObject expected;
    };
    GameData::SaveObject coinOnly;
    coinOnly.Coin = 7;
    GameData::SaveObject healthOnly;
    healthOnly.HealthLevel = 3;
    // A card id this build has no card for is kept, so a file from a later build keeps
    // its equipped cards when this one rewrites it.
    GameData::SaveObject everyCardId;
    everyCardId.ActiveSkills = {"NoSuchCard", "Satellite"};
    const Case cases[] = {
        {R"({"data":{"Coin":7}})", coinOnly},  // no slot count: 0 slots, not the new player's 1
        {R"({})", GameData::SaveObject{}},
        {R"({"data":{"HealthLevel":3,"SomethingNew":true}})", healthOnly},
        {R"({"data":{"ActiveSkills":["NoSuchCard","Satellite"]}})", everyCardId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSaveFile(c.text);
        Restart();
        quadrant::DataManager& dm = StartDataManager();
        EXPECT_EQ(dm.GameData().GetSaveObject(), c.expected);
        EXPECT_EQ(CountLines("Load!"), 1);
        EXPECT_TRUE(Log().Texts(engine::LogLevel::Warning).empty());
        Quit();
    }
}

TEST_F(SaveFileTest, MissingOrEmptyFileKeepsDefaultsSilently) {
    const GameData fresh;
    const char* const texts[] = {nullptr, "", " \n"};
    for (const char* text : texts) {
        SCOPED_TRACE(text ? "\"" + std::string(text) + "\"" : "no file, no folder");
        fs::remove_all(SaveFolder());
        if (text)
            WriteSaveFile(text);
        Restart();
        quadrant::DataManager& dm = StartDataManager();

        EXPECT_EQ(dm.GameData().GetSaveObject(), fresh.GetSaveObject());
        EXPECT_TRUE(Log().Lines().empty());
        EXPECT_TRUE(fs::is_directory(SaveFolder()));  // made sure of on first use
        EXPECT_FALSE(fs::exists(DamagedFolder()));    // nothing worth keeping
        Quit();
    }
}

}  // namespace
}  // namespace progressiontest
