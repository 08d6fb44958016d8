// The save folder's file operations.
#include <chrono>
#include <fstream>

#include "ProgressionTestSupport.h"
#include "engine/core/Log.h"
#include "game/progression/SaveData.h"
#include "game/progression/SaveLoadSystem.h"

namespace progressiontest {
namespace {

// Each test hands this log to its own SaveLoadSystem, so what the system says can be checked as
// well as what it does on disk.
class SaveFolderTest : public ProgressionTest {
protected:
    SaveFolderTest() {
        log.SetConsole(false);
        log.SetCapture(true);
    }
    engine::Log log;
};

TEST_F(SaveFolderTest, FirstUseCreatesTheFolderAndLoadFindsNothing) {
    quadrant::SaveLoadSystem files(dataFolder_, log);
    // Constructing the system touches no disk; the first Load makes the folder and sets isInit,
    // even though it finds no file.
    EXPECT_FALSE(fs::exists(SaveFolder()));
    EXPECT_EQ(files.Load("SystemSave"), std::nullopt);
    EXPECT_TRUE(files.isInit);
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
}

TEST_F(SaveFolderTest, MostRecentFileIsTheOneWrittenLastAmongTxtFiles) {
    quadrant::SaveLoadSystem files(dataFolder_, log);
    ASSERT_TRUE(files.Save("a", "text a", false));
    ASSERT_TRUE(files.Save("b", "text b", true));
    std::ofstream(SaveFolder() / "newest.json") << "not a save";
    const auto now = fs::file_time_type::clock::now();
    // Times are set by hand because two quick saves could get the same one. They also run against
    // the save order: a (+10 s) beats b (+0 s), though b was saved last, and newest.json (+20 s)
    // loses for its extension.
    fs::last_write_time(SaveFolder() / "a.txt", now + std::chrono::seconds(10));
    fs::last_write_time(SaveFolder() / "b.txt", now);
    fs::last_write_time(SaveFolder() / "newest.json", now + std::chrono::seconds(20));

    EXPECT_EQ(files.LoadMostRecentFile(), "text a");
    // Now b (+30 s) leads a (+10 s), so the second call has to compare the times afresh, not
    // repeat its earlier answer.
    fs::last_write_time(SaveFolder() / "b.txt", now + std::chrono::seconds(30));
    EXPECT_EQ(files.LoadMostRecentFile(), "text b");
}

TEST_F(SaveFolderTest, DeleteRemovesOneFileAndSaysSo) {
    quadrant::SaveLoadSystem files(dataFolder_, log);
    files.DeleteSaveFile();  // nothing to delete: nothing said
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(files.isHaveLoadFile("any"));

    ASSERT_TRUE(files.Save("SystemSave", "x", false));
    // The name passed in does not decide the answer: only SystemSave exists, yet another name
    // gives true.
    EXPECT_TRUE(files.isHaveLoadFile("another name"));
    files.DeleteSaveFile();
    EXPECT_FALSE(files.isHaveLoadFile("SystemSave"));
    EXPECT_TRUE(log.Contains("Saved File Deleted!"));
}

TEST_F(SaveFolderTest, ObjectsGoThroughTheSaveText) {
    quadrant::SaveLoadSystem files(dataFolder_, log);
    quadrant::SaveData saveData;
    saveData.data.Coin = 5;
    saveData.data.ActiveSkills = {"ShockBomb"};
    ASSERT_TRUE(files.SaveObject(saveData));
    // SaveObject was given no name, and its file is found under "save".
    EXPECT_EQ(files.LoadObject<quadrant::SaveData>("save"), saveData);
    EXPECT_EQ(files.LoadMostRecentObject<quadrant::SaveData>(), saveData);
    // A missing file gives no object at all, which callers can tell from one holding defaults.
    EXPECT_EQ(files.LoadObject<quadrant::SaveData>("missing"), std::nullopt);
}

}  // namespace
}  // namespace progressiontest
