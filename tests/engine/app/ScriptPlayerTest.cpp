/*
 * Checks that a text script can read and operate a UI the way a player would. Screen builds a
 * fixed canvas of widgets inside a live Engine, and Play parses a script and runs a ScriptPlayer
 * against that engine, alternating script and frame. Dumps come back as JSON, and the tests
 * compare their ui member, or the final status and failure text, with tables of expected results.
 * The coordinates, names and creation order in Screen are part of those expectations. Scripts
 * change the screen they run on, so the table-driven tests build a new Screen for each case.
 */
#include "engine/app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Window.h"

namespace engine {
namespace {

// Expected frame numbers rest on this step: at 60 frames a second, half a second is 30 frames and
// a 0.25 second timeout is 15.
constexpr float kStep = 1.0f / 60.0f;

EngineOptions QuietOptions() {
    EngineOptions o;
    o.logToConsole = false;
    o.captureLog = true;
    return o;
}

// One screen with an element of every kind in every state a script asks about, on a
// 720 x 1280 canvas at one pixel a unit. Rectangles are given as top-left corner and
// size, inside the parent.
struct Screen {
    // Members are initialised in declaration order, and ui and root are both made from engine, so
    // engine has to stay first.
    Engine engine{QuietOptions()};
    UiSystem& ui = UiSystem::Install(engine);
    Object& root = engine.CreateObject("Canvas");
    int playClicks = 0;
    // Both pointers are set in the constructor and refer to components attached to objects of
    // engine, so they must not be used after the Screen is gone.
    Window* dialog = nullptr;
    Window* settings = nullptr;

    // A null parent means the canvas root. Since parent comes before the constructor arguments, a
    // top-level widget that takes arguments must pass nullptr explicitly, as Title does.
    template <class T, class... A>
    T& Make(const std::string& name, glm::vec2 at, glm::vec2 size, Object* parent = nullptr,
            A&&... args) {
        Object& o = engine.CreateObject(name, parent ? parent : &root);
        T& w = o.AddComponent<T>(std::forward<A>(args)...);
        w.Place(UiAnchor::TopLeft, at, size);
        return w;
    }
    // The child is named after its control plus "Text", which is where keys such as PlayButtonText
    // come from. The dump also reports this label as the control's own text; HiddenButton has no
    // label and is expected to show an empty one.
    Text& Label(Widget& on, const std::string& text) {
        Text& t = engine.CreateObject(on.GetObject().Name() + "Text", &on.GetObject())
                      .AddComponent<Text>(text);
        t.Stretch();
        return t;
    }

    // Creation order matters: OrderIsDrawingOrder expects the listed widgets to begin with Title
    // through HiddenButton and to end with Settings and its two children. A new listed widget
    // belongs between those groups, or that test must change too.
    Screen() {
        root.AddComponent<Canvas>();
        Make<Text>("Title", {20, 20}, {680, 80}, nullptr, "QUADRANT");
        Button& play = Make<Button>("PlayButton", {20, 120}, {300, 100});
        Label(play, "PLAY");
        // An image inside the button, absent from the dump, used to show that pressing an unlisted
        // widget clicks the control around it.
        Make<Image>("Badge", {10, 10}, {40, 40}, &play.GetObject());
        // The handler captures this, so a Screen has to stay at the address where it was built.
        play.OnClick.Subscribe([this] { ++playClicks; });
        Button& locked = Make<Button>("LockedButton", {400, 120}, {300, 100});
        Label(locked, "LOCKED");
        locked.SetInteractable(false);
        Make<Button>("HiddenButton", {20, 240}, {300, 100}).visible = false;
        // Hides InnerButton through its parent: the button's own visible flag is untouched and it
        // still reports itself interactable, yet it must be dumped as not visible.
        Widget& group = Make<Widget>("HiddenGroup", {400, 240}, {300, 100});
        group.visible = false;
        Make<Button>("InnerButton", {0, 0}, {300, 100}, &group.GetObject());
        // The canvas is 720 wide, so a left edge at 800 puts the whole button past the right side.
        Make<Button>("OffscreenButton", {800, 240}, {100, 100});
        Toggle& sound = Make<Toggle>("SoundToggle", {20, 360}, {300, 100}, nullptr, true);
        Label(sound, "SOUND");
        Slider& volume = Make<Slider>("VolumeSlider", {400, 360}, {300, 100});
        volume.SetRange(0.0f, 10.0f);
        volume.SetValue(3.0f);
        // This slider is set up to take input, while HealthBar below goes without these two
        // settings and is expected to be reported, and refused, as not interactable.
        volume.SetInteractable(true);
        volume.raycastTarget = true;
        Make<Slider>("HealthBar", {20, 480}, {300, 40}).SetValue(0.75f);
        Make<Button>("CoveredButton", {400, 480}, {300, 100});
        // Has the same rectangle as CoveredButton and is created after it, so it lies on top and
        // takes the pointer at the button's centre.
        Make<Image>("Blocker", {400, 480}, {300, 100}).raycastTarget = true;
        // Two objects share a name on purpose: the first keeps the key Score and the second is
        // listed as Score#2.
        Make<Text>("Score", {20, 600}, {300, 50}, nullptr, "10");
        Make<Text>("Score", {400, 600}, {300, 50}, nullptr, "20");

        Image& dialogPanel = Make<Image>("Dialog", {20, 700}, {680, 250});
        dialog = &dialogPanel.GetObject().AddComponent<Window>();
        Make<Text>("DialogText", {20, 20}, {400, 60}, &dialogPanel.GetObject(), "Hello");
        // Child positions are relative to the panel, so this button's dumped corner is (20 + 560,
        // 700 + 10) = (580, 710).
        dialog->SetCloseControl(
            &Make<Button>("CloseButton", {560, 10}, {100, 60}, &dialogPanel.GetObject()));
        // A window with no close control: its close member is null in the dump, and pressing it
        // has nothing to tap.
        Image& bare = Make<Image>("NoCloseWindow", {20, 1000}, {300, 100});
        bare.GetObject().AddComponent<Window>();

        Image& settingsPanel = Make<Image>("Settings", {400, 1000}, {300, 200});
        settings = &settingsPanel.GetObject().AddComponent<Window>();
        settings->SetCloseControl(
            &Make<Button>("SettingsClose", {200, 0}, {100, 60}, &settingsPanel.GetObject()));
        Make<Toggle>("MusicToggle", {0, 100}, {300, 100}, &settingsPanel.GetObject());
        // Closed once its contents exist. A closed window stays in the dump with its children,
        // marked not visible, unlike the switched-off object below.
        settings->Close();

        Object& off = engine.CreateObject("Switched", &root);
        Make<Button>("GoneButton", {20, 1150}, {300, 100}, &off);
        // Switching off the parent removes GoneButton from the dump, and a press must then report
        // that no active widget has that name.
        off.SetActive(false);
    }
};

// Running is the status of a script that played to its end without trouble, so the tests treat it
// as success; failure holds the reason otherwise. There is one entry in dumps for each line the
// script printed.
struct Played {
    ScriptStatus status = ScriptStatus::Running;
    std::string failure;
    std::vector<nlohmann::json> dumps;
};

// Plays `text` like the application loop does: the script first, then the frame.
Played Play(Engine& engine, const std::string& text) {
    Played p;
    const ScriptParseResult parsed = ParseScript(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    const GameHooks hooks;
    std::ostringstream out;
    // The player gets a callback that refers to hooks, and it writes to out, so both are declared
    // before it and outlive it. The only argument limits a dump to one named member.
    ScriptPlayer player(
        parsed.commands,
        [&hooks](Engine& e, std::string_view only) { return DumpState(e, hooks, only); }, out);
    // The bound keeps a script that never finishes from hanging the test; at this step it allows
    // roughly 1,666 simulated seconds.
    for (int frame = 0; frame < 100000; ++frame) {
        std::vector<PointerEvent> pointers;
        std::string screenshot;
        // A press reaches the engine through pointers, which BeforeFrame fills and Step consumes
        // in the same iteration. Leaving the loop before Step means no extra frame runs once the
        // script has ended or failed, and the exact frame counts below depend on that.
        p.status = player.BeforeFrame(engine, pointers, screenshot);
        if (p.status != ScriptStatus::Running || player.Finished())
            break;
        engine.Step(kStep, pointers);
    }
    p.failure = player.Failure();
    // Each dump is a single line of JSON. A malformed line makes parse throw, which fails the
    // test.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        p.dumps.push_back(nlohmann::json::parse(line));
    return p;
}

// The dump is taken before any Step, so it shows the screen exactly as the test left it.
nlohmann::json Ui(Screen& s) {
    const Played p = Play(s.engine, "dump\n");
    EXPECT_EQ(p.dumps.size(), 1u);
    // EXPECT_EQ does not stop the function, so an empty list must be handled here before the first
    // dump is indexed.
    return p.dumps.empty() ? nlohmann::json() : p.dumps[0]["ui"];
}

// Every kind in every state, as the dump's ui member tells it.
TEST(ScriptUi, ListsEveryLabelControlAndWindowWithItsState) {
    Screen s;
    const nlohmann::json ui = Ui(s);
    // A case names just the members it cares about; others in the dumped item are ignored.
    struct Case {
        std::string key;
        nlohmann::json has;  // the members to match
    };
    const auto J = [](const char* text) { return nlohmann::json::parse(text); };
    const Case cases[] = {
        {"Title", J(R"({"kind": "text", "text": "QUADRANT", "visible": true})")},
        {"PlayButton",
         J(R"({"kind": "button", "text": "PLAY", "visible": true, "interactable": true,
               "rect": {"x": 20, "y": 120, "width": 300, "height": 100}})")},
        {"PlayButtonText", J(R"({"kind": "text", "text": "PLAY", "visible": true})")},
        {"LockedButton", J(R"({"text": "LOCKED", "visible": true, "interactable": false})")},
        {"HiddenButton", J(R"({"kind": "button", "text": "", "visible": false})")},
        {"InnerButton", J(R"({"visible": false, "interactable": true})")},
        {"OffscreenButton", J(R"({"visible": false, "rect": {"x": 800}})")},
        {"SoundToggle", J(R"({"kind": "toggle", "text": "SOUND", "on": true, "visible": true,
                              "interactable": true})")},
        {"VolumeSlider", J(R"({"kind": "slider", "value": 3, "min": 0, "max": 10,
                               "interactable": true, "visible": true})")},
        {"HealthBar", J(R"({"kind": "slider", "value": 0.75, "interactable": false})")},
        {"Score", J(R"({"kind": "text", "text": "10"})")},
        {"Score#2", J(R"({"kind": "text", "text": "20"})")},
        {"Dialog", J(R"({"kind": "window", "open": true, "visible": true,
                         "close": "CloseButton",
                         "rect": {"x": 20, "y": 700, "width": 680, "height": 250}})")},
        {"CloseButton", J(R"({"visible": true, "rect": {"x": 580, "y": 710}})")},
        {"DialogText", J(R"({"text": "Hello", "visible": true})")},
        {"NoCloseWindow", J(R"({"kind": "window", "open": true, "close": null})")},
        {"Settings", J(R"({"kind": "window", "open": false, "visible": false,
                           "close": "SettingsClose"})")},
        {"SettingsClose", J(R"({"kind": "button", "visible": false, "interactable": true})")},
        {"MusicToggle", J(R"({"kind": "toggle", "on": false, "visible": false})")},
    };
    for (const Case& c : cases) {
        // This has to be an ASSERT: ui is const, and operator[] on a const JSON object must not be
        // given a key that is absent.
        ASSERT_TRUE(ui.contains(c.key)) << c.key << " in " << ui.dump();
        const nlohmann::json& got = ui[c.key];
        for (const auto& [member, want] : c.has.items()) {
            // Rectangles are compared side by side so that a case may give some sides alone, as
            // OffscreenButton does with x.
            if (member == "rect") {
                for (const auto& [side, v] : want.items())
                    EXPECT_EQ(got["rect"][side], v) << c.key << " rect " << side;
            } else {
                EXPECT_EQ(got[member], want) << c.key << "/" << member << " in " << got.dump();
            }
        }
    }
    // Images and switched-off objects (other than closed windows) are not listed.
    for (const char* key : {"Badge", "Blocker", "Canvas", "HiddenGroup", "Switched", "GoneButton"})
        EXPECT_FALSE(ui.contains(key)) << key;
}

TEST(ScriptUi, OrderIsDrawingOrder) {
    Screen s;
    const nlohmann::json ui = Ui(s);
    // Inverts the dump from key to order into order to key. With as many slots as items, an
    // in-range order and no shared slot together prove that the orders run from 0 to size - 1
    // without gaps.
    std::vector<std::string> byOrder(ui.size());
    for (const auto& [key, item] : ui.items()) {
        const std::size_t order = item["order"].get<std::size_t>();
        ASSERT_LT(order, byOrder.size()) << key;
        EXPECT_TRUE(byOrder[order].empty()) << key << " shares its order";
        byOrder[order] = key;
    }
    // Parents before their children, siblings in creation order, and a closed window's
    // contents where they would be drawn.
    const std::vector<std::string> first = {"Title",        "PlayButton",       "PlayButtonText",
                                            "LockedButton", "LockedButtonText", "HiddenButton"};
    EXPECT_EQ(std::vector<std::string>(byOrder.begin(), byOrder.begin() + 6), first);
    const std::vector<std::string> last = {"Settings", "SettingsClose", "MusicToggle"};
    EXPECT_EQ(std::vector<std::string>(byOrder.end() - 3, byOrder.end()), last);
}

TEST(ScriptUi, FollowsTheScreenAsItChanges) {
    // The changes go straight to the components and no frame runs before the dump, so the dump has
    // to read the current state rather than one left from an earlier frame.
    Screen s;
    s.dialog->Close();
    s.settings->Open(false);
    s.engine.Find("SoundToggle")->GetComponent<Toggle>()->SetIsOn(false);
    s.engine.Find("Title")->GetComponent<Text>()->SetText("PAUSED");
    const nlohmann::json ui = Ui(s);
    EXPECT_EQ(ui["Dialog"]["open"], false);
    EXPECT_EQ(ui["CloseButton"]["visible"], false);
    EXPECT_EQ(ui["Settings"]["open"], true);
    EXPECT_EQ(ui["MusicToggle"]["visible"], true);
    EXPECT_EQ(ui["SoundToggle"]["on"], false);
    EXPECT_EQ(ui["Title"]["text"], "PAUSED");
}

// A check builds only the member it reads, and that member is the one a dump prints.
TEST(ScriptUi, ACheckSeesWhatADumpPrints) {
    Screen s;
    const GameHooks hooks;
    s.engine.Step(kStep);
    const nlohmann::json full = DumpState(s.engine, hooks);
    ASSERT_TRUE(full.contains("ui"));
    // The full and the filtered dumps are taken with no Step between them, so values such as the
    // frame number can match. The nested braces build an object with this one member, so an extra
    // member in the filtered dump fails as well.
    for (const auto& [member, value] : full.items())
        EXPECT_EQ(DumpState(s.engine, hooks, member), nlohmann::json({{member, value}})) << member;
}

// A press goes through the pointer like a person's tap and does what the control does.
TEST(ScriptPress, ReachesEveryKindOfControl) {
    struct Case {
        std::string script;
        std::function<void(Screen&)> check;
    };
    // Presses land at the centre of the widget. VolumeSlider spans x 400 to 700, so the tap at 550
    // is halfway along its 0 to 10 range and moves the value from 3 to 5. Pressing Dialog, a
    // window, works its close control.
    const Case cases[] = {
        {"press PlayButton\n", [](Screen& s) { EXPECT_EQ(s.playClicks, 1); }},
        // A widget that is not listed takes the tap for the control it belongs to.
        {"press Badge\n", [](Screen& s) { EXPECT_EQ(s.playClicks, 1); }},
        {"press SoundToggle\nframes 1\nexpect /ui/SoundToggle/on == false\n"
         "press SoundToggle\nframes 1\nexpect /ui/SoundToggle/on == true\n",
         [](Screen&) {}},
        {"press VolumeSlider\nframes 1\nexpect /ui/VolumeSlider/value == 5\n", [](Screen&) {}},
        {"press Dialog\nframes 1\nexpect /ui/Dialog/open == false\n",
         [](Screen& s) { EXPECT_FALSE(s.dialog->IsOpen()); }},
        {"press CloseButton\n", [](Screen& s) { EXPECT_FALSE(s.dialog->IsOpen()); }},
    };
    for (const Case& c : cases) {
        Screen s;
        const Played p = Play(s.engine, c.script);
        // A failed expect inside a script shows up as a status other than Running, so the cases
        // with an empty check are still verified here.
        EXPECT_EQ(p.status, ScriptStatus::Running) << c.script << p.failure;
        c.check(s);
    }
}

// A press that a person could not make stops the script with the reason, and taps
// nothing.
TEST(ScriptPress, RefusesWhatAPersonCouldNotPress) {
    struct Case {
        std::string name;
        std::string message;
    };
    // The covered case names the point tried: the button at (400, 480) sized 300 by 100 has its
    // centre at (550, 530). InnerButton counts as hidden because of its parent, whereas widgets in
    // a closed window get a message naming that window.
    const Case cases[] = {
        {"HiddenButton", "'HiddenButton' is not visible (hidden)"},
        {"InnerButton", "'InnerButton' is not visible (hidden)"},
        {"OffscreenButton", "'OffscreenButton' is not visible (off screen)"},
        {"SettingsClose", "'SettingsClose' is not visible (in the closed window 'Settings')"},
        {"MusicToggle", "'MusicToggle' is not visible (in the closed window 'Settings')"},
        {"LockedButton", "'LockedButton' is not interactable"},
        {"HealthBar", "'HealthBar' is not interactable"},
        {"CoveredButton", "'CoveredButton' is covered by 'Blocker' at (550, 530)"},
        {"Title", "'Title' is a text label, not a control"},
        {"Score#2", "'Score#2' is a text label, not a control"},
        {"Settings", "the window 'Settings' is closed"},
        {"NoCloseWindow", "the window 'NoCloseWindow' has no close control"},
        {"GoneButton", "no active widget object named 'GoneButton'"},
    };
    for (const Case& c : cases) {
        Screen s;
        const Played p = Play(s.engine, "frames 1\npress " + c.name + "\ndump\n");
        EXPECT_EQ(p.status, ScriptStatus::Error) << c.name;
        EXPECT_EQ(p.failure, "script line 2: press: " + c.message);
        EXPECT_TRUE(p.dumps.empty()) << c.name << ": the script went on";
        EXPECT_TRUE(s.engine.GetInput().Touches().empty()) << c.name;
    }
    // The close control of an open window is held to the same rules.
    Screen s;
    // The script names the window but the obstacle is its button, so the message must mention
    // both.
    s.engine.Find("CloseButton")->GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(Play(s.engine, "press Dialog\n").failure,
              "script line 1: press: 'CloseButton' (the close control of 'Dialog') is not "
              "interactable");
}

TEST(ScriptWaitUntil, RunsFramesUntilTheCheckHolds) {
    Screen s;
    // Half a second at 60 frames a second is 30 steps, well inside the script's 2 second timeout.
    s.engine.Invoke(0.5f, [&s] { s.settings->Open(false); });
    const Played p = Play(s.engine,
                          "wait-until /ui/Dialog/open == true\ndump\n"
                          "wait-until /ui/Settings/open == true timeout 2\ndump\n"
                          "press SoundToggle\nwait-until /ui/SoundToggle/on != true\ndump\n");
    // Both checks are ASSERTs because the lines after them index three dumps.
    ASSERT_EQ(p.status, ScriptStatus::Running) << p.failure;
    ASSERT_EQ(p.dumps.size(), 3u);
    // Already true: no frame runs.
    EXPECT_EQ(p.dumps[0]["frame"], 0);
    // The window opens in the frame that passes half a second; the wait ends before the
    // next one.
    const int opened = p.dumps[1]["frame"].get<int>();
    EXPECT_EQ(opened, 30);
    EXPECT_EQ(p.dumps[1]["ui"]["Settings"]["open"], true);
    // The tap's finger goes down and the toggle flips as it lifts, a frame later.
    EXPECT_EQ(p.dumps[2]["frame"].get<int>() - opened, 2);
}

TEST(ScriptWaitUntil, FailsLikeExpectWhenTimeRunsOut) {
    struct Case {
        std::string line;
        std::string actual;
        int frames;  // run before the failure
    };
    // Frames are the timeout times 60: 0.25 gives 15, 0.1 gives 6 and 1 gives 60, which is also
    // the frame number reported as actual. A zero timeout checks once, runs no frame and leaves
    // the elapsed time out of the message. A path that leads nowhere reads as missing and also
    // waits out its time.
    const Case cases[] = {
        {"wait-until /ui/Settings/open == true timeout 0.25", "false (after 0.25 seconds)", 15},
        {"wait-until /ui/Nothing/open == true timeout 0.1", "missing (after 0.1 seconds)", 6},
        {"wait-until /frame >= 100 timeout 1", "60 (after 1 seconds)", 60},
        {"wait-until /ui/Title/text == \"PAUSED\" timeout 0", "\"QUADRANT\"", 0},
    };
    for (const Case& c : cases) {
        Screen s;
        const Played p = Play(s.engine, c.line + "\ndump\n");
        // An unmet wait ends as ExpectFailed, distinct from the Error status of a refused press.
        EXPECT_EQ(p.status, ScriptStatus::ExpectFailed) << c.line;
        EXPECT_EQ(p.failure, "script line 1: " + c.line + " failed: actual " + c.actual);
        EXPECT_TRUE(p.dumps.empty()) << c.line;
        EXPECT_EQ(s.engine.GetTime().FrameCount(), c.frames) << c.line;
    }
}

}  // namespace
}  // namespace engine
