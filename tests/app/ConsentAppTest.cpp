// The first launch end to end through the real program: the terms dialog, its link, the
// acceptance stored for the next launch, the start-up services' log lines, and the
// dialog on screen, upright and on its side (also in the pictures of docs/screens/).
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ShippedPages.h"
#include "game/scenes/ConsentDialog.h"
#include "game/services/LocalAppServices.h"
#include "game/services/LocalCloudServices.h"
#include "game/services/LocalGameAnalytics.h"
#include "game/services/PolicyMenu.h"

namespace {

namespace fs = std::filesystem;

// Stdout is thrown away by Run, so these tests make their checks through script expects, the exit
// code and the log on stderr.
struct RunResult {
    int exitCode = -1;
    std::string stderrText;
};

// The game in a data folder of this test; each argument list names its own script.
class ConsentAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quadrant-consent-app-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The data folder stays the same between calls in one test, so a second Run is a second launch
    // that sees what the first one stored. The script and log files are overwritten each time.
    RunResult Run(const std::string& script, const std::string& args = "--headless") {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const fs::path err = dir / "stderr.txt";
        const std::string cmd = "timeout -k 10 600 " + std::string(QUADRANT_EXE) + " --data-dir " +
                                (dir / "data").string() + " " + args + " --script " +
                                file.string() + " >/dev/null 2>" + err.string();
        // Gives a wait status; a shell that did not exit normally is reported as -1 below.
        const int status = std::system(cmd.c_str());
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
    // Counts lines equal to `line` as a whole; text before or after it on the same line makes it
    // not count.
    static long Lines(const std::string& text, const std::string& line) {
        long n = 0;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            n += l == line ? 1 : 0;
        return n;
    }
    fs::path dir;
};

TEST_F(ConsentAppTest, TheFirstLaunchAsksOnceAndTheSecondGoesOnToTheGuidedRun) {
    // The tap must leave the player on the menu, and the press on the button must then lead to the
    // game and set the stored policy to 1. A failed expect ends the script with a nonzero exit
    // code, so the assertion below covers each step.
    const RunResult first =
        Run("expect /game/policyDialog == true\n"
            "tap 360 990\nframes 3\nexpect /scene == \"MainMenu\"\n"
            "press PolicyCloseButton\nwait 1\nexpect /scene == \"GameScene\"\n"
            "expect /game/prefs/policy == 1\n");
    // Fatal because the second launch relies on the acceptance that this one stored.
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_EQ(Lines(first.stderrText, "[warning] Policy acceped"), 1) << first.stderrText;
    // The services start beside the consent, each with its one plain line.
    for (const char* line :
         {quadrant::LocalGameAnalytics::kStartedLine, quadrant::LocalCloudServices::kStartedLine,
          quadrant::LocalAppServices::kStartedLine}) {
        EXPECT_EQ(Lines(first.stderrText, std::string("[info] ") + line), 1) << line;
    }

    // Nothing is pressed this time: the game has to reach GameScene by itself from the stored
    // acceptance.
    const RunResult second =
        Run("expect /game/policyDialog == false\nexpect /game/prefs/policy == 1\n"
            "wait 1\nexpect /scene == \"GameScene\"\n");
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(second.stderrText.find("Policy acceped"), std::string::npos) << second.stderrText;
}

// Headless, the link only logs the address of the page beside the program's assets.
TEST_F(ConsentAppTest, TheLinkLogsTheShippedPageWithoutAWindow) {
    const RunResult r =
        Run("press PolicyLinkButton\nframes 3\nexpect /game/policyDialog == true\n"
            "expect /scene == \"MainMenu\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Throws if the page is missing, and resolves symbolic links, so the expected address is built
    // from the real location.
    const fs::path page = fs::canonical(fs::path(QUADRANT_EXE).parent_path() / "assets" /
                                        quadrant::PolicyMenu::kPrivacyPolicyPage);
    const std::string url = engine::ShippedPages::FileUrl(page);
    // The whole line must match, and exactly once, so one press may not log the page twice.
    EXPECT_EQ(Lines(r.stderrText, "[info] Page " + url + " not opened: no window to open it from"),
              1)
        << r.stderrText;
}

// Three bytes per pixel here, rows from the top down, without alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // There is no range check, so the size has to be verified first. In a picture 720 wide, (2, 1)
    // starts at byte (720 + 2) * 3 = 2166.
    glm::ivec3 At(int x, int y) const {
        const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

// A file that cannot be read gives a picture without pixels; the size assertions in
// ExpectDialogDrawn stop such a picture before At is called on it.
Picture LoadPicture(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
    if (pixels != nullptr) {
        p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(pixels);
    }
    return p;
}

// The dialog as drawn: its panel colour fills most of the middle of the screen and its
// margins, where the panel is expected at this size, and the menu around it is dimmed.
void ExpectDialogDrawn(const Picture& p, int width, int height) {
    // These assertions leave only this function, so the calling test goes on to its next picture.
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, height);
    // Turns the 0 to 1 channels into bytes, so 0.2 becomes 51; rounding avoids being one too low.
    const glm::ivec3 panel(glm::round(glm::vec3(quadrant::kConsentPanelColor) * 255.0f));
    const auto isPanel = [&](glm::ivec3 c) {
        const glm::ivec3 d = glm::abs(c - panel);
        // The channel that is furthest off decides, and a difference of up to 3 is tolerated.
        return std::max({d.x, d.y, d.z}) <= 3;
    };
    // The smaller ratio keeps the whole reference area on screen. For a 720x1280 reference, a
    // 1280x720 window would give min(1.78, 0.56) = 0.56.
    const float scale =
        std::min(width / quadrant::kConsentReference.x, height / quadrant::kConsentReference.y);
    const glm::vec2 half = quadrant::kConsentPanelSize * 0.5f * scale;
    const glm::vec2 centre(width * 0.5f, height * 0.5f);
    const float inset = 16.0f * scale;  // inside the panel's edge, outside its texts
    // Samples the left, right and top margins, each 16 reference units inside the edge, where a
    // panel of the wrong size or place would miss.
    for (const glm::vec2 at :
         {centre + glm::vec2(-half.x + inset, 0), centre + glm::vec2(half.x - inset, 0),
          centre + glm::vec2(0, -half.y + inset)}) {
        EXPECT_TRUE(isPanel(p.At(int(at.x), int(at.y))))
            << "panel margin at " << at.x << ", " << at.y;
    }
    int matching = 0;
    int total = 0;
    // A square of 40 by 40 pixels, 1600 in all. Text may cover part of it, so a majority is
    // enough.
    for (int y = int(centre.y) - 20; y < int(centre.y) + 20; ++y) {
        for (int x = int(centre.x) - 20; x < int(centre.x) + 20; ++x) {
            matching += isPanel(p.At(x, y)) ? 1 : 0;
            ++total;
        }
    }
    // More than half is required: 801 of the 1600 pixels pass, 800 do not.
    EXPECT_GT(matching * 2, total) << "the panel's colour at the middle of the screen";
    // Two opposite corners, two pixels in from the edges. Even the brightest channel must stay
    // below 40, which an undimmed menu of lighter colours would exceed.
    for (const glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(width - 3, height - 3)}) {
        const glm::ivec3 c = p.At(corner.x, corner.y);
        EXPECT_LT(std::max({c.x, c.y, c.z}), 40) << "dimmed at " << corner.x << ", " << corner.y;
    }
}

TEST_F(ConsentAppTest, TheDialogIsOnScreenUprightAndOnItsSide) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (const Case& c : {Case{"portrait", 720, 1280}, Case{"landscape", 1280, 720}}) {
        // Adds the orientation to failures reported from inside ExpectDialogDrawn, which knows
        // only the sizes.
        SCOPED_TRACE(c.name);
        const fs::path png = dir / (std::string(c.name) + ".png");
        // Clears what the previous size stored, so the dialog is again that of a first launch.
        fs::remove_all(dir / "data");
        const RunResult r =
            Run("frames 10\nscreenshot " + png.string() + "\n",
                "--hidden --no-vsync --fixed-step --width " + std::to_string(c.width) +
                    " --height " + std::to_string(c.height));
        // Fatal, because without a finished run there is no new picture to examine.
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ExpectDialogDrawn(LoadPicture(png), c.width, c.height);
        // The committed picture shows the same dialog (scripts/screens.sh remakes it).
        const fs::path committed = fs::path(QUADRANT_ASSETS_DIR).parent_path() / "docs" /
                                   "screens" / ("consent-" + std::string(c.name) + ".png");
        // Fails when the stored picture is missing, has another size or no longer matches the
        // panel's colour and layout constants, so a change to those means remaking it.
        ExpectDialogDrawn(LoadPicture(committed), c.width, c.height);
    }
}

}  // namespace
