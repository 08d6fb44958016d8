/*
 * Checks the interactive widgets: toggles, sliders, windows and switches. The tests build widgets
 * with Make, drive them by direct calls or by pointer input sent through Tap and Step, and compare
 * both the resulting state and the events raised. A recurring rule is that events report real
 * changes only, while the visible parts follow the state even when a change is silent or raises
 * nothing.
 */
#include "UiTestSupport.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Window.h"

using namespace engine;
using namespace uitest;

namespace {

// Counts the events of a toggle.
struct ToggleLog {
    int on = 0;
    int off = 0;
    std::vector<bool> changes;
    // The handlers capture this, so a log must not be copied or moved, and the toggle must raise
    // nothing once the log is gone.
    explicit ToggleLog(Toggle& t) {
        t.OnOn.Subscribe([this] { ++on; });
        t.OnOff.Subscribe([this] { ++off; });
        t.OnValueChanged.Subscribe([this](bool v) { changes.push_back(v); });
    }
};

TEST_F(UiTest, ToggleRaisesOnlyOnRealChanges) {
    auto& toggle = Make<Toggle>("toggle", UiAnchor::Center, {0, 0}, {100, 100}, nullptr, false);
    ToggleLog log(toggle);
    struct Op {
        bool on;
        bool notify;
        int on_;
        int off_;
    };
    // Each step: the call, then the running counts of OnOn and OnOff.
    const Op ops[] = {{false, true, 0, 0},  {true, true, 1, 0}, {true, true, 1, 0},
                      {false, false, 1, 0}, {true, true, 2, 0}, {false, true, 2, 1}};
    for (const Op& op : ops) {
        toggle.SetIsOn(op.on, op.notify);
        EXPECT_EQ(toggle.IsOn(), op.on);
        EXPECT_EQ(log.on, op.on_);
        EXPECT_EQ(log.off, op.off_);
    }
    // Two true values stand in a row because the silent switch to off between them was not
    // reported.
    EXPECT_EQ(log.changes, (std::vector<bool>{true, true, false}));
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsLooks) {
    auto& toggle = Make<Toggle>("toggle", UiAnchor::Center, {0, 0}, {100, 100}, nullptr, true);
    Object& onLook = engine.CreateObject("on", &toggle.GetObject());
    Object& offLook = engine.CreateObject("off", &toggle.GetObject());
    // Applies the current state to both looks at once, without waiting for a change.
    toggle.SetLooks(&onLook, &offLook);
    EXPECT_TRUE(onLook.ActiveSelf());
    EXPECT_FALSE(offLook.ActiveSelf());
    ToggleLog log(toggle);

    // The middle of the screen, where the centred toggle lies.
    const glm::vec2 at{360, 640};
    Tap(at);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(log.off, 1);
    EXPECT_FALSE(onLook.ActiveSelf());
    EXPECT_TRUE(offLook.ActiveSelf());
    Tap(at);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(log.on, 1);

    // The tap is ignored altogether: the state stays on and no third change is logged.
    toggle.SetInteractable(false);
    Tap(at);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(log.changes.size(), 2u);

    toggle.SetIsOn(false, false);
    EXPECT_TRUE(offLook.ActiveSelf()) << "a silent change still changes the look";
}

TEST_F(UiTest, SliderClampsAndRaisesOnlyOnChange) {
    auto& slider = Make<Slider>("slider", UiAnchor::Center, {0, 0}, {400, 40});
    std::vector<float> raised;
    slider.OnValueChanged.Subscribe([&](float v) { raised.push_back(v); });
    slider.SetRange(0, 10);
    struct Op {
        float set;
        float value;
    };
    const Op ops[] = {{5, 5}, {5, 5}, {20, 10}, {30, 10}, {-1, 0}, {0, 0}};
    for (const Op& op : ops) {
        slider.SetValue(op.set);
        EXPECT_FLOAT_EQ(slider.Value(), op.value);
    }
    // Values are compared after clamping: 20 becomes 10 and is raised, 30 also becomes 10 and is
    // not, and -1 becomes 0, so the final 0 is no change.
    EXPECT_EQ(raised, (std::vector<float>{5, 10, 0}));

    raised.clear();
    // Narrowing the range moves the value to 2 and raises it once; repeating the same range raises
    // nothing.
    slider.SetRange(2, 8);  // the value 0 is now out of range
    slider.SetRange(2, 8);
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    EXPECT_EQ(raised, (std::vector<float>{2}));
    slider.SetValueWithoutNotify(8);
    EXPECT_FLOAT_EQ(slider.Value(), 8);
    EXPECT_EQ(raised.size(), 1u);
    slider.SetRange(5, 1);  // an inverted range collapses onto its minimum
    EXPECT_FLOAT_EQ(slider.MaxValue(), 5);
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    // With minimum and maximum both 5 the range has no width, and the normalized value must still
    // be a plain 0 rather than the result of 0 / 0.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
}

TEST_F(UiTest, SliderPartsFollowTheValue) {
    auto& slider = Make<Slider>("slider", UiAnchor::Center, {0, 0}, {400, 40});
    auto& fill = Make<Image>("fill", UiAnchor::Center, {0, 0}, {0, 0}, &slider.GetObject());
    fill.Stretch();
    auto& handle = Make<Widget>("handle", UiAnchor::Center, {0, 0}, {30, 30}, &slider.GetObject());
    slider.SetFill(&fill);
    slider.SetHandle(&handle);
    slider.SetRange(0, 200);
    slider.SetValue(50);
    EXPECT_EQ(fill.fill, ImageFill::Horizontal);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    // The bar is 400 wide around x = 360, so it starts at 160; a quarter of its width puts the
    // handle at 260.
    EXPECT_FLOAT_EQ(handle.ScreenRect().Center().x, 160 + 100);
    // The value stays 50 but is now half of the range, so the parts must be refreshed even though
    // the value did not change.
    slider.SetRange(0, 100);  // same value, new place in the range
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
}

TEST_F(UiTest, SliderTakesDragsOnlyWhenInteractable) {
    auto& slider = Make<Slider>("slider", UiAnchor::Center, {0, 0}, {400, 40});
    // Lets the pointer hit the slider, so that only the interactable flag can explain the ignored
    // tap below.
    slider.raycastTarget = true;
    slider.SetRange(0, 10);
    // x = 460 is 300 of 400 along the bar, which is 7.5 in a range of 0 to 10.
    const glm::vec2 threeQuarters{160 + 300, 640};
    Tap(threeQuarters);
    EXPECT_FLOAT_EQ(slider.Value(), 0) << "a display slider ignores the pointer";

    slider.SetInteractable(true);
    Step({Down(threeQuarters)});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    // The bar covers y from 620 to 660, so 700 is off it; once pressed, only x counts, and 100 of
    // 400 gives 2.5.
    Step({Move({160 + 100, 700})});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f) << "dragging off the bar vertically still steers it";
    // Far past the right end the value clamps to the maximum.
    Step({Move({2000, 700})});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    Step({Up({2000, 700})});
}

TEST_F(UiTest, WindowRaisesOpenedAndClosedOnlyOnChange) {
    auto& panel = Make<Image>("panel", UiAnchor::Center, {0, 0}, {500, 500});
    // Deactivated before the window is added, so the window starts closed and the first Close has
    // nothing to report.
    panel.GetObject().SetActive(false);
    auto& window = panel.GetObject().AddComponent<Window>();
    int opened = 0;
    int closed = 0;
    window.OnOpened.Subscribe([&] { ++opened; });
    window.OnClosed.Subscribe([&] { ++closed; });
    EXPECT_FALSE(window.IsOpen());

    window.Close();
    window.Open();
    window.Open();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(opened, 1);
    window.Close();
    window.Close();
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(closed, 1);
    // SetOpen counts as an opening just as Open does.
    window.SetOpen(true);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(UiTest, WindowPopsOpenEvenWhileTheGameIsPaused) {
    auto& panel = Make<Image>("panel", UiAnchor::Center, {0, 0}, {500, 500});
    panel.GetObject().SetActive(false);
    auto& window = panel.GetObject().AddComponent<Window>();
    // With game time stopped, the opening animation can finish only if it runs on real time.
    engine.GetTime().SetTimeScale(0.0f);
    window.Open();
    EXPECT_LT(panel.scale.x, 1.0f);
    EXPECT_LT(panel.alpha, 1.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(panel.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(panel.alpha, 1.0f);

    window.Close();
    window.Open();
    window.Close();  // closing mid-pop leaves it at rest for the next opening
    EXPECT_FLOAT_EQ(panel.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
    // Passing false skips the animation, so the panel has its full size at once.
    window.Open(false);
    EXPECT_FLOAT_EQ(panel.scale.x, 1.0f);
}

// A tap on the close control closes its window; a replaced one no longer does, and
// neither does one whose window is gone.
TEST_F(UiTest, WindowClosesByItsCloseControl) {
    auto& panel = Make<Image>("panel", UiAnchor::Center, {0, 0}, {500, 500});
    // The panel is active here, so the window starts open and the first tap can close it.
    auto& window = panel.GetObject().AddComponent<Window>();
    auto& cross = Make<Button>("cross", UiAnchor::TopRight, {0, 0}, {80, 80}, &panel.GetObject());
    // Not a child of the panel, so it can still be tapped whether the window is open or closed.
    auto& outside = Make<Button>("outside", UiAnchor::Top, {0, 20}, {100, 100});
    const glm::vec2 crossAt = cross.VisualRect().Center();
    const glm::vec2 outsideAt = outside.VisualRect().Center();
    int closed = 0;
    window.OnClosed.Subscribe([&] { ++closed; });

    window.SetCloseControl(&cross);
    EXPECT_EQ(window.CloseControl(), &cross);
    Tap(crossAt);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(closed, 1);

    // Opened without the animation, so the panel is at full size and the cross lies where crossAt
    // was measured.
    window.Open(false);
    window.SetCloseControl(&outside);
    Tap(crossAt);
    EXPECT_TRUE(window.IsOpen());
    Tap(outsideAt);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(closed, 2);

    window.SetCloseControl(nullptr);
    EXPECT_EQ(window.CloseControl(), nullptr);
    // Releasing the control must remove the handler itself, not just make it do nothing.
    EXPECT_TRUE(outside.OnClick.Empty());

    window.SetCloseControl(&outside);
    // The button outlives the window, so the window has to take its handler off on the way out;
    // one left behind would call into a destroyed component.
    engine.Destroy(window);
    Step();
    EXPECT_TRUE(outside.OnClick.Empty());
    Tap(outsideAt);  // no closing of a window that is gone
}

TEST_F(UiTest, SwitchShowsExactlyOneLook) {
    Object& host = engine.CreateObject("switch", &root);
    // No look is named, so the host's children serve as the looks, including those created after
    // the switch was added.
    auto& sw = host.AddComponent<Switch>();
    std::vector<Object*> looks;
    for (int i = 0; i < 4; ++i)
        looks.push_back(&engine.CreateObject("look", &host));
    EXPECT_EQ(sw.State(), -1);
    EXPECT_EQ(sw.LookCount(), 4);
    // States without a look, such as 7 and -1, are kept as given and hide all four.
    for (int state : {3, 0, 2, 2, 7, -1, 1}) {
        SCOPED_TRACE(state);
        sw.SetState(state);
        EXPECT_EQ(sw.State(), state);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(looks[i]->ActiveSelf(), i == state);
    }
}

TEST_F(UiTest, SwitchLooksMayBeNamedExplicitly) {
    Object& host = engine.CreateObject("switch", &root);
    Object& label = engine.CreateObject("label", &host);  // a child that is no look
    // Looks need not be children of the host. Their index is the order of the AddLook calls, so
    // state 1 shows b.
    Object& a = engine.CreateObject("a", &root);
    Object& b = engine.CreateObject("b", &root);
    auto& sw = host.AddComponent<Switch>();
    sw.AddLook(a);
    sw.AddLook(b);
    sw.SetState(1);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // Once looks are named, the host's own children are no longer switched.
    EXPECT_TRUE(label.ActiveSelf());
}

}  // namespace
