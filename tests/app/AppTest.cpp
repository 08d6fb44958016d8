/*
 * Drives the built game as a separate process and judges it from outside, by exit code, captured
 * text, JSON dumps, saved files and screenshots. A test usually writes a small script into its own
 * temporary folder, passes it to Run, which builds a shell command through Command, and then
 * inspects the returned RunResult. Dumps turns stdout into JSON objects and LoadPng turns a
 * screenshot into pixels. The signal test spawns the program itself, because it needs the process
 * id while the game is still running. The helpers share the folder `dir`, which is emptied before
 * a test and removed after it.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Storage.h"

// POSIX leaves this declaration to the program; the signal test passes it to posix_spawn so the
// child inherits the test's environment.
extern char** environ;

namespace {

// An exitCode of -1 means that no normal exit was seen, so it can never be mistaken for one of the
// game's own codes.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    std::string stdoutOnly;
    std::string stderrOnly;
};

// Pixels are stored row by row, four bytes each; an empty rgba means that nothing could be loaded.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Does not report a failure itself: the picture comes back with no pixels, so callers check rgba
// or width before they use it.
Picture LoadPng(const std::string& path) {
    Picture p;
    int n = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds, so the byte arithmetic below
    // does not depend on n.
    unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (pixels != nullptr) {
        // The cast comes first so that the whole product is computed as size_t and not as int.
        p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(pixels);
    }
    return p;
}

// A newline at the very end adds no empty entry: "a\nb\n" gives two lines, while "a\n\nb" gives
// three.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The JSON lines of a run's output, in order.
std::vector<nlohmann::json> Dumps(const std::string& stdoutText) {
    std::vector<nlohmann::json> dumps;
    for (const std::string& line : Lines(stdoutText)) {
        // Other text on stdout is skipped by its first character. A line that starts like an
        // object but is malformed makes parse throw, which fails the test.
        if (!line.empty() && line[0] == '{')
            dumps.push_back(nlohmann::json::parse(line));
    }
    return dumps;
}

// Runs the game in a fresh data folder (unless the arguments name one); stdout and
// stderr are captured. A run that hangs is ended by the watchdog and fails.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart two builds' tests running at once on one machine.
        dir = std::filesystem::temp_directory_path() /
              ("quadrant-app-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids get reused, so a folder left by a run that died before TearDown could still
        // be here and would bring old saves with it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The default data folder is put ahead of the arguments, so it also precedes a subcommand such
    // as simulate.
    std::string Command(const std::string& args, const std::string& exe = QUADRANT_EXE) const {
        std::string cmd = exe;
        // This is a plain text search, so even `--data-dir ''` counts as naming a folder and
        // reaches the program with its empty value.
        if (args.find("--data-dir") == std::string::npos)
            cmd += " --data-dir " + (dir / "data").string();
        return cmd + " " + args;
    }

    // `env` goes before the program, e.g. "env -u DISPLAY".
    RunResult Run(const std::string& args, const std::string& env = "",
                  const std::string& exe = QUADRANT_EXE) {
        // Each Run in a test overwrites the same two files, which is why their text is copied into
        // the result before returning.
        const std::string out = (dir / "stdout.txt").string();
        const std::string err = (dir / "stderr.txt").string();
        // The timeout tool sends SIGTERM after 600 seconds and SIGKILL 10 seconds later, and
        // reports a nonzero code of its own, so a hang cannot pass as exit 0 even if the game
        // shuts down neatly on SIGTERM. A shell reads this line, so quotes in args work and paths
        // must not contain spaces.
        const std::string cmd =
            env + " timeout -k 10 600 " + Command(args, exe) + " >" + out + " 2>" + err;
        // The value is a wait status, not an exit code, and has to be unpacked with the macros
        // below.
        const int status = std::system(cmd.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.stdoutOnly = Read(out);
        r.stderrOnly = Read(err);
        // All of stdout comes first and then all of stderr; the order in which the lines were
        // really printed is lost. Tests that care about the stream use the separate fields.
        r.output = r.stdoutOnly + r.stderrOnly;
        return r;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Writing under a name already used replaces that script, so scripts that must exist side by
    // side need different names.
    std::string WriteScript(const std::string& text, const std::string& name = "script.txt") {
        const auto path = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the game is started with the path.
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
    const std::vector<nlohmann::json> dumps = Dumps(r.stdoutOnly);
    // Must be fatal, since the checks below index both dumps.
    ASSERT_EQ(dumps.size(), 2u) << r.stdoutOnly;
    for (const auto& d : dumps) {
        for (const char* key :
             {"scene", "frame", "gameTime", "timeScale", "assets", "objects", "game"}) {
            EXPECT_TRUE(d.contains(key)) << key << " in " << d.dump();
        }
        EXPECT_TRUE(d["game"].contains("gameState"));
        EXPECT_TRUE(d["game"].contains("prefs"));
    }
    EXPECT_EQ(dumps[0]["scene"], "MainMenu");
    // Headless time advances in steps of 1/60 second: 30 frames, plus 0.5 seconds of waiting at 60
    // frames a second, make 30 + 30 = 60.
    EXPECT_EQ(dumps[1]["frame"].get<int>() - dumps[0]["frame"].get<int>(), 60);
}

// Every request the game cannot serve ends at once with exit code 2 and one short
// message that names the culprit: no hang, no run on defaults, no wall of digits.
TEST_F(AppTest, BadInvocationsExitWithTwoAndAShortReason) {
    // `mentions` is looked for as plain text in the combined output, so it may be a full message
    // or just the name of the option.
    struct Case {
        std::string args;
        std::string mentions;
    };
    const std::string headless = "--headless --script ";
    // Ten million characters in one script line: the error must not echo them, which the size
    // limit below enforces.
    const std::string longLine(10'000'000, 'x');
    // The whole table is built before the first run, so all its scripts lie in `dir` together,
    // each under its own file name. Several values sit just past a limit: 100000001 frames against
    // 100000000, 86401 seconds against 86400, and 18446744073709551616, one more than the largest
    // unsigned 64-bit number.
    const std::vector<Case> cases = {
        {"--bogus", "bogus"},
        {"--frames -3", "--frames: expected a whole number from 0 to 100000000"},
        {"--frames ten", "--frames"},
        {"--frames 99999999999999999999", "--frames"},
        {"--frames 100000001", "--frames"},
        {"--seconds nan", "--seconds: expected a number from 0 to 86400"},
        {"--seconds 1e400", "--seconds"},
        {"--seconds 86401", "--seconds"},
        {"--seconds -1", "--seconds"},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed"},
        {"--width 99999", "--width: expected a whole number from 160 to 8192"},
        {"--height 100", "--height"},
        {"--headless --data-dir ''", "--data-dir: must not be empty"},
        {"--headless --script ''", "--script: must not be empty"},
        {"--bot clever", "--bot"},
        {"simulate --seed -1", "--seed"},
        {"simulate --runs 0", "--runs: expected a whole number from 1 to 100000"},
        {"simulate --wave-cap 1e9", "--wave-cap"},
        {headless + WriteScript("frames 3\njump 4\n", "jump.txt"), "line 2"},
        {headless + (dir / "missing.txt").string(), "missing.txt"},
        {headless + dir.string(), "is a folder"},
        {headless + WriteScript("frames 99999999999\n", "frames.txt"), "line 1: frames"},
        {headless + WriteScript("wait 1e308\n", "wait.txt"), "line 1: wait"},
        {headless + WriteScript("expect /scene == MainMenu\n", "expect.txt"), "line 1: expect"},
        {headless + WriteScript(longLine + "\n", "long.txt"), "line 1: unknown command"},
        {headless + WriteScript("frames 2\npress NoSuchButton\n", "press.txt"),
         "line 2: press: no active widget object named 'NoSuchButton'"},
        {headless + WriteScript("press Title\n", "label.txt"),
         "line 1: press: 'Title' is a text label, not a control"},
        {headless + WriteScript("wait-until /scene == 1 timeout soon\n", "until.txt"),
         "line 1: wait-until: timeout"},
        {headless +
             WriteScript("frames 1\nscreenshot " + (dir / "shot.png").string() + "\n", "shot.txt"),
         "line 2: screenshot needs a window"},
        {"--headless --frames 1 --screenshot " + (dir / "x.png").string(),
         "--screenshot needs a window"},
    };
    for (const Case& c : cases) {
        // No timeout is expected here: a run stopped by the watchdog would give a code other than
        // 2 and fail the next check.
        const RunResult r = Run(c.args);
        const std::string shown = c.args.substr(0, 120);
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << shown << "\n"
                                                                << r.output.substr(0, 2000);
        // Counts both streams together, so usage text or a long echoed argument would also break
        // the limit.
        EXPECT_LT(r.output.size(), 400u) << shown << "\n" << r.output.substr(0, 2000);
        // One script in the table names this file; a refused screenshot must not leave even an
        // empty picture behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "shot.png")) << shown;
    }
}

TEST_F(AppTest, AFailedExpectStopsTheScriptWithExitOne) {
    const std::string script = WriteScript(
        "expect /scene == \"MainMenu\"\nframes 2\nexpect /frame >= 5\ndump\nexpect /frame < 0\n");
    const RunResult r = Run("--headless --script " + script);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.stderrOnly.find("script line 3: expect /frame >= 5 failed: actual 2"),
              std::string::npos)
        << r.output;
    // The script stops at the failure: the dump after it never runs.
    EXPECT_TRUE(Dumps(r.stdoutOnly).empty()) << r.stdoutOnly;
}

// A wait-until that runs out of time fails like an expect, naming the value it saw.
TEST_F(AppTest, AWaitUntilThatTimesOutExitsWithOne) {
    const std::string script = WriteScript(
        "wait-until /scene == \"MainMenu\"\nwait-until /scene == \"GameScene\" timeout 0.5\n"
        "dump\n");
    const RunResult r = Run("--headless --script " + script);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.stderrOnly.find("script line 2: wait-until /scene == \"GameScene\" timeout 0.5 "
                                "failed: actual \"MainMenu\" (after 0.5 seconds)"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(Dumps(r.stdoutOnly).empty()) << r.stdoutOnly;
}

// One copy of the game owns a data folder: while another holds it, a second copy says
// so and exits with 2, in a window as well as headless, and leaves the save alone.
TEST_F(AppTest, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
    const std::filesystem::path data = dir / "data";
    // This run creates the save and has ended, giving up the folder, before the test takes the
    // lock itself.
    ASSERT_EQ(Run("--headless --frames 2").exitCode, 0);
    const auto save = data / "Saves" / "SystemSave.txt";
    ASSERT_TRUE(std::filesystem::exists(save));
    const auto saved = std::filesystem::last_write_time(save);
    // The test process plays the first copy. The lock has to stay in scope through the loop, or
    // the runs below would find the folder free.
    const engine::DataFolderLock first(data);
    ASSERT_TRUE(first.Held());
    for (const std::string args : {"--headless --frames 2", "--hidden --frames 2"}) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.stderrOnly.find("is in use by another copy of the game"), std::string::npos)
            << args << "\n"
            << r.output;
        // An unchanged write time shows that the refused copy did not save on its way out.
        EXPECT_EQ(std::filesystem::last_write_time(save), saved) << args;
    }
}

// Ctrl-C or a kill ends the run like closing the window: the frame finishes, the game
// shuts down and saves, and the exit code is 0.
TEST_F(AppTest, StopSignalsSaveAndExitCleanly) {
    struct Case {
        int signal;
        std::string mode;
    };
    // The dump tells the test that the script has begun; the huge frame count keeps the game busy
    // until the signal arrives.
    const std::string script = WriteScript("dump\nframes 100000000\n");
    for (const Case& c : {Case{SIGINT, "--headless"}, Case{SIGTERM, "--headless"},
                          Case{SIGINT, "--hidden --no-vsync --fixed-step"},
                          Case{SIGTERM, "--hidden --no-vsync --fixed-step"}}) {
        // Each case gets its own folder, so a save left by an earlier case cannot satisfy the
        // check at the end. The name joins the signal number and four letters of the mode: SIGINT,
        // which is 2, with --headless gives "data-2head", and with --hidden "data-2hidd".
        const auto data = dir / ("data-" + std::to_string(c.signal) + c.mode.substr(2, 4));
        // With exec the game replaces the shell and keeps its process id, so the signal sent to
        // pid reaches the game and not /bin/sh.
        const std::string cmd =
            "exec " + Command("--data-dir " + data.string() + " --script " + script + " " + c.mode);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdout becomes the write end of the pipe, which lets the test wait for
        // output while the game runs.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string err = (dir / "stderr.txt").string();
        // Stderr goes to a file because the test reads it only after the exit; an unread pipe
        // could fill up and block the child.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(
            posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its own write end, or the reading loop below would never see the
        // end of the stream.
        close(fds[1]);
        // The first dump says the loop runs; then the signal comes mid-run.
        FILE* out = fdopen(fds[0], "r");
        std::array<char, 65536> line{};
        // Blocks until the dump arrives; false means that the game closed its output without
        // printing anything.
        const bool running = std::fgets(line.data(), line.size(), out) != nullptr;
        kill(pid, c.signal);
        // Reads on to the end of the stream, so the game cannot block on a full pipe while it
        // shuts down.
        while (std::fgets(line.data(), line.size(), out) != nullptr) {
        }
        // Also closes fds[0], which belongs to the stream since fdopen.
        std::fclose(out);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string log = Read(err);
        EXPECT_TRUE(running) << c.mode << "\n" << log;
        // A process that dies of the signal's default action has not exited in this sense, so this
        // separates a handled signal from an unhandled one. WEXITSTATUS is meaningful only after
        // it.
        ASSERT_TRUE(WIFEXITED(status)) << c.mode << " signal " << c.signal << "\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.mode << "\n" << log;
        EXPECT_NE(log.find("Saved!"), std::string::npos) << c.mode << "\n" << log;
        EXPECT_TRUE(std::filesystem::exists(data / "Saves" / "SystemSave.txt")) << c.mode;
    }
}

// Without a display the game says so in one line and plays headless, rather than in a
// window nobody sees; asking for the offscreen driver (as tests do) still gets a window.
TEST_F(AppTest, NoDisplayRunsHeadlessAfterOneLine) {
    // SDL_VIDEODRIVER is removed too, because a driver chosen in the tester's own environment
    // would otherwise carry over into the run.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const RunResult r = Run("--frames 3", noDisplay);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Counts the lines that begin with the message; a second copy of it fails just as a missing
    // one does.
    int mentions = 0;
    for (const std::string& line : Lines(r.stderrOnly))
        mentions += line.find("quadrant: no window (no display found); running headless") == 0;
    EXPECT_EQ(mentions, 1) << r.stderrOnly;
    EXPECT_EQ(r.stderrOnly.find("ALSA"), std::string::npos) << r.stderrOnly;
    EXPECT_EQ(r.stderrOnly.find("XDG_RUNTIME_DIR"), std::string::npos) << r.stderrOnly;

    const std::string png = (dir / "offscreen.png").string();
    // Asking for a screenshot makes this strict: without a window the option is refused with exit
    // code 2, so a fallback to headless could not pass.
    const RunResult shot =
        Run("--frames 3 --no-vsync --hidden --screenshot " + png, "env SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(shot.exitCode, 0) << shot.output;
    EXPECT_EQ(LoadPng(png).width, 720) << shot.output;
}

// A machine without a sound card hears nothing and reads one line about it: none of
// the sound libraries' own search messages.
TEST_F(AppTest, WindowRunWithoutSoundCardPrintsOneLine) {
    const RunResult r = Run("--frames 3 --no-vsync --hidden");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int soundLines = 0;
    for (const std::string& line : Lines(r.stderrOnly)) {
        EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
        EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
        soundLines += line.find("sound") != std::string::npos;
    }
    // Zero is accepted as well, since a machine with a sound card has nothing to report.
    EXPECT_LE(soundLines, 1) << r.stderrOnly;
}

TEST_F(AppTest, WindowModeScreenshotIsNotOneFlatColour) {
    const std::string png = (dir / "shot.png").string();
    const RunResult r = Run("--frames 20 --hidden --no-vsync --fixed-step --screenshot " + png);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture p = LoadPng(png);
    ASSERT_FALSE(p.rgba.empty()) << "no PNG written";
    EXPECT_EQ(p.width, 720);
    EXPECT_EQ(p.height, 1280);
    std::set<std::uint32_t> colours;
    // Looks at every 97th pixel, about 9500 of the 921600. As 97 shares no factor with the width
    // 720, the samples drift across all columns instead of running down a few.
    for (int i = 0; i < p.width * p.height; i += 97) {
        const unsigned char* px = p.rgba.data() + static_cast<std::size_t>(i) * 4;
        // Packs the three channels into one number so that the set counts distinct colours; alpha
        // is left out.
        colours.insert((px[0] << 16) | (px[1] << 8) | px[2]);
    }
    EXPECT_GT(colours.size(), 20u) << "the frame looks like a single flat colour";
}

// A screenshot asked for on the script's last line is still drawn and written, and
// with a fixed step the same script draws the same picture every time.
TEST_F(AppTest, ScriptedWindowRunsRepeatToThePixel) {
    std::vector<Picture> pictures;
    for (const std::string name : {"first", "second"}) {
        const std::string png = (dir / (name + ".png")).string();
        // Closing the terms dialog needs its button to be active, so each pass must have a data
        // folder in which nothing was accepted yet.
        const std::string script = WriteScript(
            "frames 2\npress PolicyCloseButton\nwait 3\ntap 360 900\nframes 20\nscreenshot " + png +
                "\n",
            name + ".txt");
        // Each run is a first launch: the terms dialog, then the run.
        const RunResult r = Run("--hidden --no-vsync --fixed-step --seed 5 --data-dir " +
                                (dir / ("data-" + name)).string() + " --script " + script);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        pictures.push_back(LoadPng(png));
        // Fatal on purpose: two pictures that failed to load would both be empty and compare
        // equal.
        ASSERT_EQ(pictures.back().width, 720) << name << ": no screenshot\n" << r.output;
    }
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << "two runs of one script drew differently";
}

// The bot plays a run for a while: the arena, its enemies and the coloured turret
// lights show on screen.
TEST_F(AppTest, AutoplayedRunShowsTheArena) {
    const std::string png = (dir / "run.png").string();
    const RunResult r = Run(
        "--autoplay --seconds 14 --no-vsync --fixed-step --hidden --seed 3 --screenshot " + png);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture p = LoadPng(png);
    ASSERT_FALSE(p.rgba.empty());
    // Saturated pixels of each turret colour: the colours of sides, turrets and enemies.
    int green = 0;
    int magenta = 0;
    int red = 0;
    int blue = 0;
    for (int i = 0; i < p.width * p.height; ++i) {
        const unsigned char* px = p.rgba.data() + static_cast<std::size_t>(i) * 4;
        const int R = px[0];
        const int G = px[1];
        const int B = px[2];
        green += (G > 150 && R < 100 && B < 100) ? 1 : 0;
        magenta += (R > 150 && B > 150 && G < 100) ? 1 : 0;
        red += (R > 150 && G < 80 && B < 80) ? 1 : 0;
        blue += (B > 150 && R < 80 && G < 100) ? 1 : 0;
    }
    EXPECT_GT(green, 100);
    EXPECT_GT(magenta, 100);
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

// A build copied elsewhere takes the assets beside it; without them it falls back to
// the source tree's, and QUADRANT_ASSETS overrides both.
TEST_F(AppTest, AssetsAreFoundBesideTheExecutableFirst) {
    // Assumes that the build has put an assets folder next to the executable; the copies below are
    // taken from there.
    const std::filesystem::path built(QUADRANT_EXE);
    const std::filesystem::path builtAssets = built.parent_path() / "assets";
    // The rows cover the order of precedence: assets beside the copy, none beside it, and both a
    // copy beside it and an override.
    struct Case {
        std::string name;
        bool copyAssets;
        bool overrideAssets;
    };
    const std::string script =
        WriteScript("press PolicyCloseButton\nwait 2\nexpect /scene == \"GameScene\"\ndump\n");
    for (const Case& c : {Case{"installed", true, false}, Case{"bare", false, false},
                          Case{"overridden", true, true}}) {
        const auto copy = dir / c.name;
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(built, copy / built.filename());
        if (c.copyAssets)
            std::filesystem::copy(builtAssets, copy / "assets",
                                  std::filesystem::copy_options::recursive);
        const auto override = dir / (c.name + "-override");
        // Clears a value inherited from the tester's environment first, so that the two rows
        // without an override really run without one.
        std::string env = "env -u QUADRANT_ASSETS";
        if (c.overrideAssets) {
            std::filesystem::copy(builtAssets, override, std::filesystem::copy_options::recursive);
            env += " QUADRANT_ASSETS=" + override.string();
        }
        const RunResult r = Run(
            "--headless --data-dir " + (dir / ("data-" + c.name)).string() + " --script " + script,
            env, (copy / built.filename()).string());
        ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
        const auto dumps = Dumps(r.stdoutOnly);
        ASSERT_EQ(dumps.size(), 1u) << c.name << "\n" << r.output;
        // Tests the sources from strongest to weakest, in the order the program must follow: the
        // override, the folder beside the copy, then the source tree.
        const std::filesystem::path expected = c.overrideAssets ? override
                                               : c.copyAssets   ? copy / "assets"
                                                                : QUADRANT_ASSETS_DIR;
        // Paths are compared by their text, not by the folder they lead to, so the program must
        // report the folder in this same spelling.
        EXPECT_EQ(std::filesystem::path(dumps[0]["assets"].get<std::string>()), expected) << c.name;
    }
}

}  // namespace
