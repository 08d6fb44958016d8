// The atomic replace with its unique temporary names, telling missing files from
// unreadable ones, keeping a damaged file aside, and the data folder's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/core/Storage.h"
#include "tests/engine/core/UnprivilegedUser.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using engine::FileContents;

class StorageFileTest : public ::testing::Test {
protected:
    // The folder name is unique per process and test, so tests running at the same time do not
    // share files, and remains of an aborted run are cleared first.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quadrant-storage-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A set, because directory iteration has no defined order. Sub-folders are listed by name but
    // not entered.
    std::set<std::string> Entries(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

// Runs `body` in a child process; its result is the child's exit code.
template <class Body>
int InChild(Body body) {
    // The child leaves by _exit, so it neither goes on with the rest of the test nor runs exit
    // handlers and flushes output buffers copied from the parent. An exit code holds only 0 to
    // 255, so results must be small; 255 also stands for a child that was killed.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST_F(StorageFileTest, AWriteNeverTouchesAnotherWritersTemporaryFile) {
    const fs::path file = dir / "save.txt";
    // What other writers of the same file could have in flight at this moment.
    const std::string others[] = {"save.txt.tmp", "save.txt.tmp-1-0",
                                  "save.txt.tmp-" + std::to_string(::getpid() + 1) + "-0"};
    for (const std::string& name : others)
        std::ofstream(dir / name) << "half of " << name;

    ASSERT_TRUE(engine::AtomicWriteFile(file, "mine"));
    // The second write has to replace an existing file, the first one creates it.
    ASSERT_TRUE(engine::AtomicWriteFile(file, "mine again"));

    EXPECT_EQ(engine::ReadWholeFile(file), "mine again");
    for (const std::string& name : others)
        EXPECT_EQ(engine::ReadWholeFile(dir / name), "half of " + name);
    // Comparing the whole folder catches both a leftover temporary file and a removed foreign one.
    std::set<std::string> expected(std::begin(others), std::end(others));
    expected.insert("save.txt");
    EXPECT_EQ(Entries(dir), expected) << "no temporary file of its own left behind";
}

TEST_F(StorageFileTest, TwoProcessesWritingOneFileEachSucceedEveryTimeAndNeverMix) {
    const fs::path file = dir / "shared.txt";
    // The lengths differ as well as the letters, so a cut or mixed file equals neither text.
    const std::string texts[2] = {std::string(40000, 'a'), std::string(30000, 'b')};
    // Written before the fork, so that neither process can find the file missing on its first
    // read.
    ASSERT_TRUE(engine::AtomicWriteFile(file, texts[0]));
    constexpr int kWrites = 150;
    const auto writer = [&](const std::string& mine) {
        int bad = 0;
        for (int i = 0; i < kWrites; ++i) {
            bad += engine::AtomicWriteFile(file, mine) ? 0 : 1;
            const auto seen = engine::ReadWholeFile(file);
            // A failed read gives an empty optional, which equals neither text and so counts as
            // bad too. Each round can add up to 2.
            bad += seen == texts[0] || seen == texts[1] ? 0 : 1;
        }
        return bad;
    };
    const pid_t child = ::fork();
    // A writer can count up to 300 bad results, but an exit code keeps only the low 8 bits: 256
    // would arrive as 0 and look like success. Hence the cap at 100.
    if (child == 0)
        ::_exit(std::min(writer(texts[1]), 100));
    const int parentBad = writer(texts[0]);
    // Both writers must be done before the folder is listed, or a temporary file still in use
    // could appear in it.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed or mixed writes in the child";
    EXPECT_EQ(parentBad, 0);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"shared.txt"});
}

TEST_F(StorageFileTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    std::ofstream(dir / "plain") << "text";
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "locked") << "secret";
    fs::permissions(dir / "locked", fs::perms::none);
    // The link exists but its target does not; reading follows the link, so this counts as
    // missing.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    struct Case {
        const char* name;
        FileContents::Status status;
        const char* text;
        bool needsUnprivilegedUser;
    };
    // The locked case stays last: the skip in the loop returns from the whole test, and the cases
    // before it have then been checked.
    const Case cases[] = {
        {"plain", FileContents::Status::Read, "text", false},
        {"absent", FileContents::Status::Missing, "", false},
        {"dangling", FileContents::Status::Missing, "", false},
        {"folder", FileContents::Status::Unreadable, "", false},
        {"locked", FileContents::Status::Unreadable, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop, so the change of user is undone before the next case
        // and before TearDown.
        std::optional<enginetest::AsUnprivilegedUser> user;
        if (c.needsUnprivilegedUser)
            user.emplace(dir);
        if (user && user->Failed())
            GTEST_SKIP() << "running as root and cannot act as nobody";
        const FileContents read = engine::ReadFileContents(dir / c.name);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.error.empty(), c.status != FileContents::Status::Unreadable) << read.error;
        // The simpler call folds missing and unreadable into the same empty result.
        EXPECT_EQ(engine::ReadWholeFile(dir / c.name).has_value(),
                  c.status == FileContents::Status::Read);
    }
}

TEST_F(StorageFileTest, KeepAsideTakesTheFirstFreeNumberAndKeepsTheBytes) {
    // Not created here; KeepAside has to make it.
    const fs::path kept = dir / "kept";
    for (const char* text : {"one", "two", "three"}) {
        std::ofstream(dir / "prefs.json") << text;
        const auto at = engine::KeepAside(dir / "prefs.json", kept);
        ASSERT_TRUE(at);
        EXPECT_EQ(engine::ReadWholeFile(*at), text);
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    }
    EXPECT_EQ(Entries(kept), (std::set<std::string>{"prefs.damaged-1.json", "prefs.damaged-2.json",
                                                    "prefs.damaged-3.json"}));
    // A plain file at that path keeps the folder from being made, and the damaged file must then
    // not be lost.
    std::ofstream(dir / "blocked") << "a file where the folder would be";
    std::ofstream(dir / "prefs.json") << "four";
    EXPECT_FALSE(engine::KeepAside(dir / "prefs.json", dir / "blocked"));
    EXPECT_EQ(engine::ReadWholeFile(dir / "prefs.json"), "four") << "left where it was";
}

TEST_F(StorageFileTest, OneLockPerDataFolderUntilItsHolderGoes) {
    const fs::path folder = dir / "data";  // made by the lock
    // An optional, so the lock can be given up in the middle of the test.
    std::optional<DataFolderLock> first(std::in_place, folder);
    ASSERT_EQ(first->GetState(), DataFolderLock::State::Held) << first->Error();
    EXPECT_TRUE(fs::exists(folder / DataFolderLock::kFileName));
    {
        // The lock also excludes a second holder in the same process, which POSIX record locks
        // alone would not, as they belong to the process.
        const DataFolderLock second(folder);
        EXPECT_EQ(second.GetState(), DataFolderLock::State::InUse);
    }
    // Another copy of the game is another process.
    EXPECT_EQ(InChild([&] { return static_cast<int>(DataFolderLock(folder).GetState()); }),
              static_cast<int>(DataFolderLock::State::InUse));
    EXPECT_EQ(DataFolderLock(dir / "other").GetState(), DataFolderLock::State::Held)
        << "another folder is free";

    // From here the folder is free: the child can take it, and after the child has exited this
    // process can take it again.
    first.reset();
    EXPECT_EQ(InChild([&] { return static_cast<int>(DataFolderLock(folder).GetState()); }),
              static_cast<int>(DataFolderLock::State::Held));
    const DataFolderLock again(folder);
    EXPECT_TRUE(again.Held()) << "released on destruction, also by the child's exit";
}

TEST_F(StorageFileTest, ALockThatCannotBeMadeSaysWhy) {
    std::ofstream(dir / "file") << "not a folder";
    // The path is an existing plain file, so no data folder can be made there; the error has to
    // name it.
    const DataFolderLock lock(dir / "file");
    EXPECT_EQ(lock.GetState(), DataFolderLock::State::Unavailable);
    EXPECT_NE(lock.Error().find("file"), std::string::npos) << lock.Error();
}

}  // namespace
