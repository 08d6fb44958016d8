// A preferences file that does not read whole is kept aside with one warning, its good
// keys survive, and a file that can be neither read nor kept aside is never written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Storage.h"
#include "tests/engine/core/UnprivilegedUser.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using enginetest::AsUnprivilegedUser;

// Gives each test its own folder and a log that captures lines instead of printing them, so that
// warnings can be counted and searched.
class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quadrant-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Clear();
        log.SetConsole(false);
        log.SetCapture(true);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Tests with a table of cases call this for each one. Removing the kept files makes the next
    // one number 1 again, and dropping the log lines lets each case count its own warnings.
    void Clear() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.ClearLines();
    }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    fs::path File() const { return dir / "prefs.json"; }
    fs::path Kept() const { return dir / "prefs.damaged-1.json"; }
    std::vector<std::string> Warnings() const { return log.Texts(engine::LogLevel::Warning); }

    fs::path dir;
    engine::Log log;
};

// A key and the value expected for it: the integer if there is one, otherwise the text.
struct Key {
    const char* name;
    std::optional<int> integer;  // nothing: a text
    const char* text = "";
};

TEST_F(PreferencesFileTest, ADamagedFileIsKeptAsideAndItsGoodKeysSurvive) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Key> kept;          // readable afterwards, and on disk again
        std::vector<const char*> gone;  // not loaded
        const char* mentioned;          // in the warning
    };
    // The numbers lie just outside what an int holds: 2147483648 is one above the largest and
    // would wrap to -2147483648, and -2147483649 is one below the smallest. 18446744073709551615
    // is the largest unsigned 64-bit value and would wrap to -1. The garbage text is given its
    // length of 11 because it starts with a zero byte, which would otherwise end it at once.
    const Case cases[] = {
        {"truncated", R"({"tutorial":1,"consent":)", {}, {"tutorial", "consent"}, "not valid JSON"},
        {"garbage", std::string("\0\xff\x01 garbage", 11), {}, {}, "not valid JSON"},
        {"not an object", "[1,2]", {}, {}, "array"},
        {"wrong types",
         R"({"tutorial":1,"consent":true,"volume":0.5,"name":"ab","none":null,"list":[1]})",
         {{"tutorial", 1}, {"name", std::nullopt, "ab"}},
         {"consent", "volume", "none", "list"},
         "key \"consent\" is boolean"},
        {"integer above the range",
         R"({"tutorial":1,"big":2147483648})",
         {{"tutorial", 1}},
         {"big"},
         "key \"big\" is 2147483648, beyond the integer range"},
        {"integer below the range",
         R"({"small":-2147483649,"consent":2})",
         {{"consent", 2}},
         {"small"},
         "key \"small\""},
        {"huge unsigned",
         R"({"u":18446744073709551615,"t":"x"})",
         {{"t", std::nullopt, "x"}},
         {"u"},
         "key \"u\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Write(c.text);
        // The constructor does all the work under test: it loads the good keys, keeps the damaged
        // file aside, writes a new one and logs the warning.
        const Preferences prefs(File(), &log);

        for (const Key& k : c.kept) {
            if (k.integer) {
                // The fallbacks -7 and "?" match no expected value, so a key that was lost cannot
                // pass as one that was read.
                EXPECT_EQ(prefs.GetInt(k.name, -7), *k.integer) << k.name;
            } else {
                EXPECT_EQ(prefs.GetString(k.name, "?"), k.text) << k.name;
            }
        }
        for (const char* key : c.gone)
            EXPECT_FALSE(prefs.HasKey(key))
                << key << " must not read as a wrapped or made-up value";
        // The kept file must hold the damaged bytes unchanged. The fallback text turns a missing
        // file into a readable mismatch.
        EXPECT_EQ(engine::ReadWholeFile(Kept()).value_or("<none>"), c.text);
        const auto warnings = Warnings();
        // One warning covers the whole file, even in the case where four keys have the wrong type.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.mentioned), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(Kept().string()), std::string::npos) << warnings[0];
        // The good keys are on disk again at once, even if nothing is ever changed.
        EXPECT_EQ(Preferences(File()).ToJson(), prefs.ToJson());
    }
}

TEST_F(PreferencesFileTest, AGoodFileLoadsSilentlyAndAnEmptyOneIsNoPreferences) {
    struct Case {
        const char* text;
        std::vector<Key> keys;
    };
    // Both ends of the int range must load. The lowest is written as -2147483647 - 1 because
    // 2147483648 does not fit in an int by itself.
    const Case cases[] = {
        {R"({"a":2147483647,"b":-2147483648,"c":"t"})",
         {{"a", 2147483647}, {"b", -2147483647 - 1}, {"c", std::nullopt, "t"}}},
        {"", {}},
        {" \n", {}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Clear();
        Write(c.text);
        const Preferences prefs(File(), &log);
        for (const Key& k : c.keys) {
            if (k.integer) {
                EXPECT_EQ(prefs.GetInt(k.name), *k.integer) << k.name;
            } else {
                EXPECT_EQ(prefs.GetString(k.name), k.text) << k.name;
            }
        }
        // Checks lines of every level, not just warnings, so an empty or blank file must load
        // without any message.
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(fs::exists(Kept()));
        EXPECT_EQ(engine::ReadWholeFile(File()), c.text) << "a good file is not rewritten";
    }
}

TEST_F(PreferencesFileTest, AFileThatCannotBeReadIsKeptAsideOrElseNeverWritten) {
    struct Case {
        const char* name;
        bool readOnlyFolder;  // then it cannot be moved or copied either
    };
    for (const Case c :
         {Case{"unreadable", false}, Case{"unreadable in a read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        Clear();
        Write(R"({"tutorial":1})");
        fs::permissions(File(), fs::perms::none);
        {
            // Root can read a file whatever its permissions say, so the load has to run as another
            // user. The inner block ends that before the files are checked.
            AsUnprivilegedUser user(dir);
            if (user.Failed())
                GTEST_SKIP() << "running as root and cannot act as nobody";
            // Without write permission on the folder its entries can be looked up but not renamed,
            // added or removed, so the file cannot be moved aside.
            if (c.readOnlyFolder)
                fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            Preferences prefs(File(), &log);
            EXPECT_FALSE(prefs.HasKey("tutorial"));
            // In the writable folder this gives a new file with "consent" alone, as "tutorial"
            // could not be read. In the read-only one the change stays in memory and the old file
            // keeps its text.
            prefs.SetInt("consent", 1);
            EXPECT_EQ(prefs.Writable(), !c.readOnlyFolder);
            // Gives write permission back so that Clear or TearDown can empty the folder.
            if (c.readOnlyFolder)
                fs::permissions(dir, fs::perms::owner_all);
        }
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("cannot be read"), std::string::npos) << warnings[0];
        if (c.readOnlyFolder) {
            EXPECT_NE(warnings[0].find("in memory"), std::string::npos) << warnings[0];
            EXPECT_EQ(engine::ReadWholeFile(File()), R"({"tutorial":1})") << "left untouched";
        } else {
            EXPECT_EQ(engine::ReadWholeFile(Kept()), R"({"tutorial":1})");
            EXPECT_EQ(engine::ReadWholeFile(File()), R"({"consent":1})");
        }
    }
}

TEST_F(PreferencesFileTest, EarlierKeptFilesAreNotOverwritten) {
    Write("first damage");
    // The temporary object loads the damaged file, keeps it aside and is gone after this
    // statement, so the next Write damages the file again with no other object using it.
    Preferences(File(), &log).SetInt("a", 1);
    Write("second damage");
    const Preferences again(File(), &log);
    EXPECT_EQ(engine::ReadWholeFile(Kept()), "first damage");
    // Number 1 is taken by the first damage, so the second goes to number 2. The log is not
    // cleared in between, which is why two warnings are expected.
    EXPECT_EQ(engine::ReadWholeFile(dir / "prefs.damaged-2.json"), "second damage");
    EXPECT_EQ(Warnings().size(), 2u);
}

}  // namespace
