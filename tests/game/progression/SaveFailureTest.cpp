// Saves that must not lose progress: a damaged file is kept aside for recovery, and a
// save cut off before it completes leaves the previous file whole.
#include <fstream>

#include "ProgressionTestSupport.h"

namespace progressiontest {
namespace {

using quadrant::GameData;

using SaveFailureTest = ProgressionTest;

TEST_F(SaveFailureTest, DamagedFileIsKeptAsideWithOneWarningAndDefaultsAreUsed) {
    const GameData fresh;
    const char* const texts[] = {
        R"({"data":{"Coin":)",                  // cut off
        "not json at all",                      //
        R"([1,2])",                             // not an object
        R"({"data":5})",                        //
        R"({"data":{"Coin":"many"}})",          // wrong member types
        R"({"data":{"Coin":2.5}})",             //
        R"({"data":{"ActiveSkills":[0]}})",     //
        R"({"data":{"MusicToggle":1}})",        //
        R"({"data":{"SkillHandlers":"none"}})"  //
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        fs::remove_all(SaveFolder());
        fs::remove_all(DamagedFolder());
        WriteSaveFile(text);
        Restart();
        quadrant::DataManager& dm = StartDataManager();

        EXPECT_EQ(dm.GameData().GetSaveObject(), fresh.GetSaveObject());
        const fs::path kept = DamagedFolder() / "SystemSave.damaged-1.txt";
        EXPECT_EQ(engine::ReadWholeFile(kept).value_or("<none>"), text);
        // Out of the save folder, so its folder operations never take it for a save.
        EXPECT_FALSE(quadrant::SaveManager::Instance->Files().isHaveLoadFile("SystemSave"));
        const auto warnings = Log().Texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(kept.string()), std::string::npos) << warnings[0];
        EXPECT_EQ(Log().Lines().size(), 1u);  // no "Load!", no error
        Quit();
    }
}

TEST_F(SaveFailureTest, EarlierKeptFilesAreNotOverwrittenAndTheNextSaveIsWhole) {
    WriteSaveFile("first damage");
    Restart();
    StartDataManager();
    Quit();  // this saves the defaults: the kept file is what matters
    WriteSaveFile("second damage");
    Restart();
    quadrant::DataManager& dm = StartDataManager();

    EXPECT_EQ(engine::ReadWholeFile(DamagedFolder() / "SystemSave.damaged-1.txt"), "first damage");
    EXPECT_EQ(engine::ReadWholeFile(DamagedFolder() / "SystemSave.damaged-2.txt"), "second damage");

    dm.GameData().Coin = 40;
    dm.IncreaseDamageLevel();
    Quit();
    Restart();
    EXPECT_EQ(StartDataManager().GameData().DamageLevel, 1);
    EXPECT_EQ(CountLines("Load!"), 1);
}

// Stands in for a crash between writing the temporary file and renaming it: the
// temporary file is left half written and the target is never replaced.
bool CrashBeforeRename(const fs::path& path, std::string_view contents) {
    fs::path tmp = path;
    tmp += ".tmp";
    std::ofstream(tmp) << contents.substr(0, contents.size() / 2);
    return false;
}

TEST_F(SaveFailureTest, SaveInterruptedBeforeItsRenameKeepsThePreviousFile) {
    quadrant::DataManager& dm = StartDataManager();
    dm.GameData().Coin = 100;
    quadrant::SaveManager::Instance->OnSave();
    const std::string before = ReadSaveFile();

    quadrant::SaveManager::Instance->Files().SetFileWriter(CrashBeforeRename);
    dm.GameData().Coin = 40;
    dm.IncreaseDamageLevel();

    EXPECT_EQ(ReadSaveFile(), before);
    EXPECT_EQ(CountLines("Saved!"), 1);  // only the first save
    EXPECT_EQ(Log().Texts(engine::LogLevel::Error).size(), 1u);
    // The leftover temporary file is not a save to the folder operations.
    EXPECT_EQ(quadrant::SaveManager::Instance->Files().LoadMostRecentFile(), before);
    Quit();

    Restart();
    const GameData& loaded = StartDataManager().GameData();
    EXPECT_EQ(loaded.Coin, 100);
    EXPECT_EQ(loaded.DamageLevel, 0);
}

TEST_F(SaveFailureTest, RepeatedSavesLeaveExactlyOneFile) {
    quadrant::DataManager& dm = StartDataManager();
    dm.GameData().Coin = 40 + 54;
    dm.IncreaseManaLevel();
    dm.IncreaseManaLevel();

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SaveFolder()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], SaveFile());
    EXPECT_EQ(CountLines("Saved!"), 2);
}

}  // namespace
}  // namespace progressiontest
