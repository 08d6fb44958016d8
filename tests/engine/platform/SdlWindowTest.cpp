/*
 * Feeds hand-built SDL events through SDL's own queue and checks the PlatformEvents that
 * SdlWindow::PollEvents makes of them. Small builders fill in one SDL_Event each, and the
 * fixture's Deliver pushes a batch and polls once, so the events of a batch share one result. The
 * table-driven tests run their rows against a single window, so pointer state left by one row
 * would carry into the next. The last test skips the queue and calls OpenFileUrl directly.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/TestWindow.h"

namespace engine {
namespace {

// SDL gives finger positions as fractions of the window, not pixels: on the 360x640 test window
// (0.5, 0.25) must come out as (180, 160).
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_Event is a union, so motion and button events need their own member filled in; `button` is
// ignored for motion. `which` names the source device, and SDL_TOUCH_MOUSEID there marks a mouse
// event that SDL synthesised from a touch.
SDL_Event Mouse(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Only the event id is set. data1 and data2 stay zero, so a size reported after
// SDL_WINDOWEVENT_SIZE_CHANGED cannot have come from the event itself.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// One batch of input and the exact pointer events it must yield, in order; an empty `expected`
// means that all of the input is dropped.
struct EventCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<PointerEvent> expected;
};

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = test::CreateTestWindow(360, 640, error);
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests can use
        // window_ without a null check.
        if (!window_) {
            GTEST_SKIP() << "no window: " << error;
        }
        window_->PollEvents();  // whatever creating the window queued
    }
    // Each event is copied in the loop because SDL_PushEvent takes a non-const pointer; SDL copies
    // it again into the queue, so the local may go out of scope before the poll.
    PlatformEvents Deliver(const std::vector<SDL_Event>& events) {
        for (SDL_Event e : events) {
            SDL_PushEvent(&e);
        }
        return window_->PollEvents();
    }
    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, ReportsEachPressOnceInDrawablePixels) {
    const auto down = PointerAction::Down;
    const auto move = PointerAction::Move;
    const auto up = PointerAction::Up;
    // Each row ends with nothing held, by a release, a cancel or a dropped press. Keep that when
    // adding rows: a finger left down would add a Cancel to the focus-loss row and break its
    // count.
    const EventCase cases[] = {
        {"a finger, scaled to pixels",
         {Finger(SDL_FINGERDOWN, 3, 7, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 3, 7, 0.25f, 0.5f),
          Finger(SDL_FINGERUP, 3, 7, 0.25f, 0.5f)},
         {{down, 7, {180, 160}, false}, {move, 7, {90, 320}, false}, {up, 7, {90, 320}, false}}},
        {"the left mouse button and drags",
         {Mouse(SDL_MOUSEMOTION, 0, 0, 5, 5),
          Mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 10, 20),
          Mouse(SDL_MOUSEMOTION, 0, 0, 30, 40),
          Mouse(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 30, 40)},
         {{down, kMousePointerId, {10, 20}, true},
          {move, kMousePointerId, {30, 40}, true},
          {up, kMousePointerId, {30, 40}, true}}},
        {"touches mirrored from the mouse are dropped",
         {Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)},
         {}},
        {"mouse events made up from touches are dropped",
         {Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 10, 10)},
         {}},
        {"other buttons and releases without a press are dropped",
         {Mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 10, 10),
          Finger(SDL_FINGERUP, 3, 9, 0.1f, 0.1f)},
         {}},
        {"losing focus cancels what is held",
         {Finger(SDL_FINGERDOWN, 3, 4, 0.5f, 0.5f), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {{down, 4, {180, 320}, false}, {PointerAction::Cancel, 4, {180, 320}, false}}},
    };
    for (const EventCase& c : cases) {
        const PlatformEvents events = Deliver(c.events);
        // Must be an ASSERT: the loop below indexes events.pointers by the expected count and
        // would read past the end of a shorter list.
        ASSERT_EQ(events.pointers.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const PointerEvent& got = events.pointers[i];
            const PointerEvent& want = c.expected[i];
            EXPECT_EQ(got.action, want.action) << c.name << " #" << i;
            EXPECT_EQ(got.id, want.id) << c.name << " #" << i;
            // Exact comparison works because the fractions used for reported fingers, 0.25 and
            // 0.5, are exact in binary floating point.
            EXPECT_EQ(got.position, want.position) << c.name << " #" << i;
            EXPECT_EQ(got.isMouse, want.isMouse) << c.name << " #" << i;
        }
    }
}

TEST_F(SdlWindowTest, ReportsQuitFocusAndSize) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const PlatformEvents events =
        Deliver({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
    EXPECT_TRUE(events.quitRequested);
    EXPECT_TRUE(events.focusGained);
    EXPECT_FALSE(events.focusLost);
    EXPECT_EQ(events.width, 360);
    EXPECT_EQ(events.height, 640);
    EXPECT_EQ(window_->DrawableSize(), glm::ivec2(360, 640));
    // A second poll with nothing queued shows that results belong to one poll: the quit flag does
    // not stick, and a width of 0 means no size change.
    const PlatformEvents none = window_->PollEvents();
    EXPECT_FALSE(none.quitRequested);
    EXPECT_EQ(none.width, 0);
    // The display's rate paces the frame limiter; without one it is taken as 60 Hz.
    EXPECT_GT(window_->RefreshRate(), 0);
}

// A non-zero `repeat` marks a key-down that the system generates while the key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// What makes a game pause itself: losing the focus or being minimised, and the back
// action (Escape, a phone's back button), once per press.
TEST_F(SdlWindowTest, ReportsFocusLossMinimiseAndTheBackAction) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool focusLost;
        bool back;
    };
    // The minimised row follows a focus loss with no gain between them, so focusLost has to be
    // reported for each event, not only when the focus state changes.
    const Case cases[] = {
        {"focus lost", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, true, false},
        {"minimised", {Window(SDL_WINDOWEVENT_MINIMIZED)}, true, false},
        {"Escape", {Key(SDLK_ESCAPE)}, false, true},
        {"a phone's back button", {Key(SDLK_AC_BACK)}, false, true},
        {"a held Escape repeating", {Key(SDLK_ESCAPE, 1)}, false, false},
        {"another key", {Key(SDLK_SPACE)}, false, false},
        {"nothing", {}, false, false},
    };
    for (const Case& c : cases) {
        const PlatformEvents events = Deliver(c.events);
        EXPECT_EQ(events.focusLost, c.focusLost) << c.name;
        EXPECT_EQ(events.backPressed, c.back) << c.name;
    }
}

// The browser takes files of this machine only: a web address, or anything that is no
// absolute file:// address, is refused before it reaches the platform.
TEST_F(SdlWindowTest, OpensNoAddressButAFileOne) {
    for (const char* url :
         {"", "https://example.com/policy.html", "http://127.0.0.1/", "mailto:someone@example.com",
          "javascript:alert(1)", "file:policy.html", "file://host/policy.html", "FILE:///x.html",
          "ftp://example.com/", "/tmp/policy.html"}) {
        EXPECT_FALSE(window_->OpenFileUrl(url)) << url;
    }
}

}  // namespace
}  // namespace engine
