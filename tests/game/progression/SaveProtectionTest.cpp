// A save file the game cannot use is never written over while it may still hold the
// player's progress: it is moved aside first, and when that fails too the session
// plays from memory and saves nothing.
#include <fstream>
#include <functional>
#include <optional>

#include "ProgressionTestSupport.h"
#include "game/progression/SaveData.h"

namespace progressiontest {
namespace {

using SaveProtectionTest = ProgressionTest;

constexpr const char* kProgress = R"({"data":{"Coin":777,"HealthLevel":9}})";

// Where a case lays out its files.
struct Paths {
    fs::path saveFile;
    fs::path damagedFolder;
};

struct SaveCase {
    const char* name;
    std::function<void(const Paths&)> arrange;
    // Only an unprivileged user is kept from reading it (as root the case runs as nobody).
    bool needsUnprivilegedUser;
    bool keptAside;
    const char* reason;  // in the warning line
};

// A folder where the damaged copies would go that cannot be one: the move and the
// copy both fail, whoever runs the test.
void BlockKeepingAside(const Paths& p) {
    std::ofstream(p.damagedFolder) << "a file where the folder would be";
}

void WriteSave(const Paths& p, const char* text) {
    fs::create_directories(p.saveFile.parent_path());
    std::ofstream(p.saveFile) << text;
}

void FolderInPlaceOfTheFile(const Paths& p) {
    fs::create_directories(p.saveFile);
    std::ofstream(p.saveFile / "inside") << kProgress;
}

void UnreadableFile(const Paths& p) {
    WriteSave(p, kProgress);
    fs::permissions(p.saveFile, fs::perms::none);
}

const SaveCase kCases[] = {
    {"garbage, kept aside", [](const Paths& p) { WriteSave(p, "{\"data\":{\"Coi"); }, false, true,
     "not valid JSON"},
    {"garbage, cannot be kept aside",
     [](const Paths& p) {
         WriteSave(p, "{\"data\":{\"Coi");
         BlockKeepingAside(p);
     },
     false, false, "not valid JSON"},
    {"a folder in its place, kept aside", FolderInPlaceOfTheFile, false, true, "cannot be read"},
    {"a folder in its place, cannot be kept aside",
     [](const Paths& p) {
         FolderInPlaceOfTheFile(p);
         BlockKeepingAside(p);
     },
     false, false, "cannot be read"},
    {"mode 000, kept aside", UnreadableFile, true, true, "cannot be read: Permission denied"},
    {"mode 000, cannot be kept aside",
     [](const Paths& p) {
         UnreadableFile(p);
         BlockKeepingAside(p);
     },
     true, false, "cannot be read: Permission denied"},
};

// What is at `path`, so a later look can tell whether anything changed it.
std::string Fingerprint(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status))
        return "<none>";
    if (fs::is_directory(status))
        return "folder:" + engine::ReadWholeFile(path / "inside").value_or("?");
    const auto mode = static_cast<unsigned>(status.permissions()) & 0777u;
    return "mode " + std::to_string(mode) + ":" + engine::ReadWholeFile(path).value_or("?");
}

TEST_F(SaveProtectionTest, AnUnusableSaveIsMovedAsideOrElseNeverWrittenOver) {
    const quadrant::GameData fresh;
    for (const SaveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataFolder_);
        fs::create_directories(dataFolder_);
        c.arrange({SaveFile(), DamagedFolder()});
        const std::string before = Fingerprint(SaveFile());
        {
            std::optional<AsUnprivilegedUser> user;
            if (c.needsUnprivilegedUser)
                user.emplace(dataFolder_);
            if (user && user->Failed())
                GTEST_SKIP() << "running as root and cannot act as nobody: " << c.name;
            Restart();
            quadrant::DataManager& dm = StartDataManager();
            EXPECT_EQ(dm.GameData().GetSaveObject(), fresh.GetSaveObject());
            const auto warnings = Log().Texts(engine::LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(c.keptAside ? "it was kept as" : "nothing will be saved"),
                      std::string::npos)
                << warnings[0];
            // The game plays on from the defaults in memory.
            dm.GameData().Coin = 40;
            dm.IncreaseDamageLevel();
            EXPECT_EQ(dm.GameData().DamageLevel, 1);
            EXPECT_EQ(CountLines("Saved!"), c.keptAside ? 1 : 0);
            EXPECT_TRUE(Log().Texts(engine::LogLevel::Error).empty());
            Quit();  // the end-of-application save
        }
        const fs::path kept = DamagedFolder() / "SystemSave.damaged-1.txt";
        if (c.keptAside) {
            EXPECT_EQ(Fingerprint(kept), before) << "moved whole";
            EXPECT_EQ(quadrant::SaveData::FromJson(ReadSaveFile()).data.DamageLevel, 1);
        } else {
            EXPECT_EQ(Fingerprint(SaveFile()), before) << "left exactly as it was";
        }
    }
}

TEST_F(SaveProtectionTest, ANewSessionLoadsTheFileOnceItCanBeReadAgain) {
    UnreadableFile({SaveFile(), DamagedFolder()});
    BlockKeepingAside({SaveFile(), DamagedFolder()});
    {
        AsUnprivilegedUser user(dataFolder_);
        if (user.Failed())
            GTEST_SKIP() << "running as root and cannot act as nobody";
        Restart();
        StartDataManager().GameData().Coin = 5;
        Quit();
    }
    fs::permissions(SaveFile(), fs::perms::owner_read | fs::perms::owner_write);
    Restart();
    const quadrant::GameData& d = StartDataManager().GameData();
    EXPECT_EQ(d.Coin, 777);
    EXPECT_EQ(d.HealthLevel, 9);
}

}  // namespace
}  // namespace progressiontest
