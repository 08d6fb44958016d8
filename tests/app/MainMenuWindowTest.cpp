// The main menu as the window draws it, in portrait and landscape: the pixels where the
// page toggles and PLAY must be show them, the shown page's toggle marked, and after
// a press on the talent toggle the mark has moved and PLAY has made way for the
// upgrades.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at (x, y) as 0..255 red, green, blue.
    std::array<int, 3> At(float x, float y) const {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        const unsigned char* p = rgba.data() + (static_cast<std::size_t>(py) * width + px) * 4;
        return {p[0], p[1], p[2]};
    }
};

Picture LoadPng(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (pixels != nullptr) {
        p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(pixels);
    }
    return p;
}

// Within `tolerance` of the colour (0..1 per channel) on every channel.
bool Near(const std::array<int, 3>& pixel, float r, float g, float b, int tolerance = 14) {
    const int want[3] = {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f),
                         static_cast<int>(b * 255.0f + 0.5f)};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - want[i]) > tolerance)
            return false;
    }
    return true;
}

std::string Show(const std::array<int, 3>& p) {
    std::ostringstream out;
    out << "(" << p[0] << ", " << p[1] << ", " << p[2] << ")";
    return out.str();
}

class MainMenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quadrant-menu-window-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // A player past the guided run: the pictures show the menu they come back to.
        std::ofstream(dir / "data" / "prefs.json") << "{\"IsTutorialComplited\": 1, \"policy\": 1}";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Draws the menu's main page and then its talent page into two pictures.
    void Shoot(int width, int height) {
        const std::string main = (dir / "main.png").string();
        const std::string talent = (dir / "talent.png").string();
        const fs::path script = dir / "script.txt";
        std::ofstream(script) << "frames 20\nscreenshot " << main
                              << "\nframes 2\npress TalentPageToggle\nframes 30\nscreenshot "
                              << talent << "\nframes 1\n";
        const std::string cmd =
            std::string("timeout -k 10 300 ") + QUADRANT_EXE + " --data-dir " +
            (dir / "data").string() + " --hidden --no-vsync --fixed-step --seed 3 --width " +
            std::to_string(width) + " --height " + std::to_string(height) + " --script " +
            script.string() + " >" + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream output;
        output << in.rdbuf();
        ASSERT_EQ(status, 0) << output.str();
        mainPage = LoadPng(main);
        talentPage = LoadPng(talent);
        ASSERT_EQ(mainPage.width, width) << output.str();
        ASSERT_EQ(talentPage.width, width) << output.str();
    }

    fs::path dir;
    Picture mainPage;
    Picture talentPage;
};

// The layout in canvas units: a 720x1280 reference fitted whole on the screen and
// centred; PLAY 440x128 with its bottom edge 192 units over the screen's, the page
// toggles 220x112 along the bottom edge, 18 units up, at -232, 0 and +232 from the
// middle (talents, home, skills).
TEST_F(MainMenuWindowTest, PageTogglesAndPlayAreWhereTheyBelong) {
    const glm::vec3 play{0.35f, 0.92f, 0.50f};
    const glm::vec3 marked{0.22f, 0.30f, 0.46f};
    const glm::vec3 unmarked{0.16f, 0.19f, 0.28f};
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (const Case c : {Case{"portrait", 720, 1280}, Case{"landscape", 1280, 720}}) {
        Shoot(c.width, c.height);
        if (HasFatalFailure())
            return;
        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        const float scale = std::min(w / 720.0f, h / 1280.0f);
        const float middle = w * 0.5f;
        // Points inside each control, clear of its caption and icon.
        const float playY = h - (192.0f + 64.0f) * scale;
        const float playLeft = middle - 200.0f * scale;
        const float playRight = middle + 200.0f * scale;
        const float toggleY = h - (18.0f + 56.0f) * scale;
        const float toggleX[3] = {middle - 232.0f * scale, middle, middle + 232.0f * scale};
        const auto inToggle = [&](int i) { return toggleX[i] - 92.0f * scale; };

        for (const float x : {playLeft, playRight}) {
            const auto p = mainPage.At(x, playY);
            EXPECT_TRUE(Near(p, play.x, play.y, play.z))
                << c.name << ": PLAY at " << x << " is " << Show(p);
        }
        const glm::vec3 before[3] = {unmarked, marked, unmarked};
        const glm::vec3 after[3] = {marked, unmarked, unmarked};
        for (int i = 0; i < 3; ++i) {
            const auto p = mainPage.At(inToggle(i), toggleY);
            EXPECT_TRUE(Near(p, before[i].x, before[i].y, before[i].z))
                << c.name << ": page toggle " << i << " on the main page is " << Show(p);
            const auto q = talentPage.At(inToggle(i), toggleY);
            EXPECT_TRUE(Near(q, after[i].x, after[i].y, after[i].z))
                << c.name << ": page toggle " << i << " on the talent page is " << Show(q);
        }
        // The talent page covers PLAY's place with its panel and buttons.
        const auto gone = talentPage.At(playLeft, playY);
        EXPECT_FALSE(Near(gone, play.x, play.y, play.z, 60))
            << c.name << ": PLAY still shows on the talent page: " << Show(gone);
    }
}

}  // namespace
