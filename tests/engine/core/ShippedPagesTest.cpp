// Pages that ship with the game: only a bare ".html" name of a file that really lies in
// the assets folder opens, by a file:// address made here; everything else is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/ShippedPages.h"
#include "tests/engine/core/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::ShippedPages;

// An assets folder with a page, a sub-folder page, a data file, a folder named like a
// page and links into and out of the folder; and a page outside it.
class ShippedPagesTest : public ::testing::Test {
protected:
    // Process id and test name keep test processes running side by side out of each other's
    // folders; the removal clears what an aborted run with the same name left.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quadrant-pages-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        assets = root / "assets";
        fs::create_directories(assets / "docs");
        // Its name has the right form, so only a check of the file type can refuse it.
        fs::create_directories(assets / "folder.html");
        Write(assets / "policy.html");
        Write(assets / "docs" / "inner.html");
        Write(assets / "notes.txt");
        Write(assets / ".hidden.html");
        Write(root / "outside.html");
        // The name looks like a shipped page; only following the link shows that it leads out of
        // the folder.
        fs::create_symlink(root / "outside.html", assets / "escape.html");
        fs::create_symlink(assets / "policy.html", assets / "alias.html");
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    static void Write(const fs::path& p) { std::ofstream(p) << "<html></html>\n"; }

    fs::path root;
    fs::path assets;
};

TEST_F(ShippedPagesTest, OnlyABareHtmlNameOfAFileInTheAssetsFolderResolves) {
    // Resolve answers with the real path behind links, and the temporary folder may itself be
    // reached through one, so the expected path is made canonical too.
    const fs::path policy = fs::canonical(assets / "policy.html");
    EXPECT_EQ(ShippedPages::Resolve(assets, "policy.html"), policy);
    EXPECT_EQ(ShippedPages::Resolve(assets, "alias.html"), policy) << "a link that stays inside";
    EXPECT_EQ(ShippedPages::Resolve(assets / "docs" / "..", "policy.html"), policy);

    // Joining a folder with an absolute path yields the absolute path alone, so joining by itself
    // would not keep this name inside the assets folder.
    const std::string absolute = (root / "outside.html").string();
    // The explicit length of 13 keeps the zero byte and the x behind it; read as a C string, that
    // name would pass for policy.html. The last name has 305 characters, more than common file
    // systems allow, so looking it up can fail with an error and not just find nothing; that must
    // also end in nullopt.
    for (const std::string& name :
         {std::string(""), std::string("missing.html"), std::string("../outside.html"), absolute,
          std::string("docs/inner.html"), std::string("docs\\inner.html"), std::string("notes.txt"),
          std::string(".hidden.html"), std::string("escape.html"), std::string("folder.html"),
          std::string(".html"), std::string("policy.html/"), std::string("policy.HTML"),
          std::string("policy.html\0x", 13), std::string("file:policy.html"),
          std::string("https://example.com/policy.html"), std::string(300, 'a') + ".html"}) {
        EXPECT_EQ(ShippedPages::Resolve(assets, name), std::nullopt) << name;
    }
    EXPECT_EQ(ShippedPages::Resolve({}, "policy.html"), std::nullopt) << "no assets folder";
    EXPECT_EQ(ShippedPages::Resolve(root / "gone", "policy.html"), std::nullopt);
}

TEST(ShippedPagesUrl, EncodesEveryByteButThePlainOnes) {
    struct Case {
        std::string path;
        std::string url;
    };
    // Encoding works byte by byte: the two UTF-8 bytes of one letter become %C3%BC. A percent sign
    // must become %25, or a name containing it would be decoded to something else, and a bare # or
    // ? would end the path part of the address. Slash and tilde stay as they are.
    for (const Case& c : {
             Case{"/usr/share/quadrant/assets/policy.html",
                  "file:///usr/share/quadrant/assets/policy.html"},
             Case{"/home/a b/Spiele~1/policy.html", "file:///home/a%20b/Spiele~1/policy.html"},
             Case{"/x/\xC3\xBC/%#?&;'\".html", "file:///x/%C3%BC/%25%23%3F%26%3B%27%22.html"},
         }) {
        EXPECT_EQ(ShippedPages::FileUrl(c.path), c.url);
    }
}

// What Open does with the browser it was given, and the one line it logs each time.
TEST_F(ShippedPagesTest, OpenHandsOnlyTheResolvedAddressToTheBrowserAndLogsOneLine) {
    const std::string url = ShippedPages::FileUrl(fs::canonical(assets / "policy.html"));
    // The browser's answer counts only when there is a browser; the line is the whole expected log
    // text.
    struct Case {
        const char* name;
        bool withBrowser;
        bool browserTakesIt;
        const char* page;
        ShippedPages::Outcome outcome;
        engine::LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {"opened", true, true, "policy.html", ShippedPages::Outcome::Opened, engine::LogLevel::Info,
         "Opened " + url + " in the browser"},
        {"headless", false, false, "policy.html", ShippedPages::Outcome::Logged,
         engine::LogLevel::Info, "Page " + url + " not opened: no window to open it from"},
        {"browser failed", true, false, "policy.html", ShippedPages::Outcome::Failed,
         engine::LogLevel::Warning, "Could not open " + url + " in the browser"},
        {"refused", true, true, "../outside.html", ShippedPages::Outcome::Refused,
         engine::LogLevel::Error,
         "Refused to open '../outside.html': not a page that ships with the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts with an empty log, so the count of one line below also
        // shows that installing logged nothing.
        engine::Engine e(enginetest::QuietOptions());
        engine::Resources::Install(e, assets);
        std::vector<std::string> handed;
        // Left empty, the function stands for a run without a window.
        ShippedPages::Browser browser;
        if (c.withBrowser) {
            browser = [&](const std::string& u) {
                handed.push_back(u);
                return c.browserTakesIt;
            };
        }
        ShippedPages::Install(e, browser);
        EXPECT_EQ(ShippedPages::For(e).Open(c.page), c.outcome);
        // A browser that fails has still been handed the address; a refused page must not get that
        // far.
        const bool reachesBrowser = c.withBrowser && c.outcome != ShippedPages::Outcome::Refused;
        EXPECT_EQ(handed,
                  reachesBrowser ? std::vector<std::string>{url} : std::vector<std::string>{});
        // Asserts, because the next two lines index the first entry.
        ASSERT_EQ(e.GetLog().Lines().size(), 1u);
        EXPECT_EQ(e.GetLog().Lines()[0].level, c.level);
        EXPECT_EQ(e.GetLog().Lines()[0].text, c.line);
    }

    // Without an assets folder there is nothing to open.
    engine::Engine bare(enginetest::QuietOptions());
    // Nothing was installed on this engine, yet For still gives an object whose Open can be
    // called.
    EXPECT_EQ(ShippedPages::For(bare).Open("policy.html"), ShippedPages::Outcome::Refused);
}

}  // namespace
