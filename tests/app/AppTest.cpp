/*
 * Runs the built game as a separate process and judges it from outside: by its exit code, its
 * printed text and the screenshots it writes. Each test works in its own temporary folder, which
 * also holds the game's data, so no test sees what another one saved. Several runs inside one test
 * do share that data.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// An exit code of -1 means that the game did not end by itself, for example because a signal
// stopped it.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    std::string stdoutOnly;
};

// Runs the game with `args` in a fresh data folder; stdout and stderr are captured.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quadrant-app-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was aborted never reaches the teardown, so leftovers of the same test are
        // cleared here as well.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    RunResult Run(const std::string& args) {
        const std::string out = (dir / "stdout.txt").string();
        const std::string err = (dir / "stderr.txt").string();
        // The shell splits the command line, which lets one string carry several options. It also
        // sends the two streams to separate files.
        const std::string cmd = std::string(QUADRANT_EXE) + " --data-dir " +
                                (dir / "data").string() + " " + args + " >" + out + " 2>" + err;
        const int status = std::system(cmd.c_str());
        RunResult r;
        // The result of the call is a wait status, not the exit code: on Linux an exit code of 2
        // arrives as 512 and has to be unpacked.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.stdoutOnly = Read(out);
        r.output = r.stdoutOnly + Read(err);
        return r;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string WriteScript(const std::string& text) {
        const auto path = dir / "script.txt";
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the game opens it.
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path dir;
};

TEST_F(AppTest, HeadlessRunOfSixHundredFramesExitsCleanly) {
    const RunResult r = Run("--headless --frames 600 --seed 1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AppTest, ScriptPrintsOneJsonObjectPerDumpLine) {
    const std::string script =
        WriteScript("# two dumps around some frames\ndump\nframes 30\nwait 0.5\ndump\n");
    const RunResult r = Run("--headless --script " + script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(r.stdoutOnly);
    std::string line;
    std::vector<nlohmann::json> dumps;
    while (std::getline(lines, line)) {
        // Other lines on standard output are passed over. A dump must fit on one line, or the
        // parse below would throw.
        if (line.empty() || line[0] != '{')
            continue;
        dumps.push_back(nlohmann::json::parse(line));
    }
    // This has to stop the test on failure, because the checks below index both dumps.
    ASSERT_EQ(dumps.size(), 2u) << r.stdoutOnly;
    for (const auto& d : dumps) {
        for (const char* key : {"scene", "frame", "gameTime", "timeScale", "objects", "game"}) {
            EXPECT_TRUE(d.contains(key)) << key << " in " << d.dump();
        }
        EXPECT_TRUE(d["game"].contains("gameState"));
        EXPECT_TRUE(d["game"].contains("prefs"));
    }
    EXPECT_EQ(dumps[0]["scene"], "MainMenu");
    // The wait of 0.5 s counts as 30 frames at a fixed 60 frames per second, which with the 30
    // explicit frames makes 60.
    EXPECT_EQ(dumps[1]["frame"].get<int>() - dumps[0]["frame"].get<int>(), 60);
}

TEST_F(AppTest, BadInvocationsExitWithTwoAndSayWhy) {
    struct Case {
        std::string args;
        std::string mentions;
    };
    const std::string badScript = WriteScript("frames 3\njump 4\n");
    for (const Case& c :
         {Case{"--bogus", "bogus"}, Case{"--frames -3", "frames"}, Case{"--frames ten", "frames"},
          Case{"--headless --script " + badScript, "line 2"},
          Case{"--headless --script " + (dir / "missing.txt").string(), "missing.txt"}}) {
        const RunResult r = Run(c.args);
        // These checks do not stop the test, so one failing case still lets the others run, and
        // the arguments in the message tell which one it was.
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(AppTest, WindowModeScreenshotIsNotOneFlatColour) {
    const std::string png = (dir / "shot.png").string();
    const RunResult r = Run("--frames 20 --hidden --screenshot " + png);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0;
    int h = 0;
    int n = 0;
    // The last argument asks for four channels whatever the file holds, which the step of 4 bytes
    // per pixel below relies on. The file's own channel count goes to n.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << "no PNG written";
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    std::set<std::uint32_t> colours;
    // Looks at every 97th pixel, about 9,500 in all. Since 97 shares no factor with the width of
    // 720, the samples wander over all columns instead of lining up in a few.
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + i * 4;
        // Packs a colour into one number so that the set can count distinct ones: 255, 128, 0
        // becomes 0xFF8000. Alpha is left out.
        colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 20u) << "the frame looks like a single flat colour";
}

// The bot plays a run for a while: the arena, its enemies and the coloured turret
// lights show on screen. The same picture goes into the docs.
TEST_F(AppTest, AutoplayedRunShowsTheArena) {
    const std::string png = (dir / "run.png").string();
    const RunResult r =
        Run("--autoplay --seconds 14 --no-vsync --hidden --seed 3 --screenshot " + png);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0;
    int h = 0;
    int n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    // Saturated pixels of each turret colour: the colours of sides, turrets and enemies.
    int green = 0;
    int magenta = 0;
    int red = 0;
    int blue = 0;
    for (int i = 0; i < w * h; ++i) {
        const int R = pixels[i * 4];
        const int G = pixels[i * 4 + 1];
        const int B = pixels[i * 4 + 2];
        // The four tests exclude each other, so a pixel counts at most once: green needs G above
        // 150 where the others need it below 100, and magenta needs both R and B high where red
        // and blue allow only one. White or grey pixels count for none.
        green += (G > 150 && R < 100 && B < 100) ? 1 : 0;
        magenta += (R > 150 && B > 150 && G < 100) ? 1 : 0;
        red += (R > 150 && G < 80 && B < 80) ? 1 : 0;
        blue += (B > 150 && R < 80 && G < 100) ? 1 : 0;
    }
    stbi_image_free(pixels);
    // In a picture of 720 by 1280, 100 pixels are about 0.01 percent, so a small patch of each
    // colour is enough.
    EXPECT_GT(green, 100);
    EXPECT_GT(magenta, 100);
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    // The picture leaves the temporary folder only when this variable names a target file, which
    // is then overwritten.
    if (const char* docs = std::getenv("QUADRANT_DOCS_SHOT"))
        std::filesystem::copy_file(png, docs, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
