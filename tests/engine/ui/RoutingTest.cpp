/*
 * Checks how pointer presses are routed to controls: who receives a press, when it becomes a
 * click, and what happens when the control changes in between. Tests feed frames of down, move, up
 * and cancel events, then compare press and click counts and the widget the UI system reports as
 * pressed. A press is bound to the control under the pointer at the down event and stays with it
 * until release or cancel. Many tests run an empty frame after the release before they read the
 * counts.
 */
#include "UiTestSupport.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// A button in the middle of the screen; everything else is the field.
class RoutingTest : public UiTest {
protected:
    // The button covers (260, 590) to (460, 690), so this point is its centre and the field point
    // lies well outside.
    const glm::vec2 onButton{360, 640};
    const glm::vec2 onField{100, 100};
    Button& button = Make<Button>("button", UiAnchor::Center, {0, 0}, {200, 100});
    int presses = 0;
    int clicks = 0;

    void SetUp() override {
        button.OnPress.Subscribe([this] { ++presses; });
        button.OnClick.Subscribe([this] { ++clicks; });
    }
    // Each inner list is one frame. The empty frame at the end lets the effects of the last
    // release come through before the counts are read.
    void Play(const std::vector<std::vector<PointerEvent>>& frames) {
        for (const auto& f : frames)
            Step(f);
        Step();
    }
};

TEST_F(RoutingTest, APressBelongsToTheControlItBeganOn) {
    struct Case {
        const char* name;
        std::vector<std::vector<PointerEvent>> frames;
        int presses;
        int clicks;
    };
    const glm::vec2 b{360, 640};
    const glm::vec2 f{100, 100};
    // A click needs the press to begin on the button and the release to happen over it; where the
    // pointer went in between does not matter. The tap has both events in one frame and still has
    // to count as a press and a click.
    const Case cases[] = {
        {"tap", {{Down(b), Up(b)}}, 1, 1},
        {"slide onto the field", {{Down(b)}, {Move(f)}, {Up(f)}}, 1, 0},
        {"slide off and back", {{Down(b)}, {Move(f)}, {Move(b)}, {Up(b)}}, 1, 1},
        {"from the field onto it", {{Down(f)}, {Move(b)}, {Up(b)}}, 0, 0},
        {"canceled", {{Down(b)}, {Cancel(b)}}, 1, 0},
        {"mouse", {{Down(b, kMousePointerId)}, {Up(b, kMousePointerId)}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button is shared by the cases, so the counts start again for each one.
        presses = clicks = 0;
        Play(c.frames);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(ui.PressedWidget(), nullptr);
    }
}

TEST_F(RoutingTest, PressedWidgetFollowsThePressNotThePointer) {
    Step({Down(onButton)});
    EXPECT_EQ(ui.PressedWidget(), &button);
    EXPECT_TRUE(button.IsHeld());
    Step({Move(onField)});
    EXPECT_EQ(ui.PressedWidget(), &button) << "sliding onto the field keeps the press";
    // The same question asked by pointer id: 1 is the finger the events above used, as they named
    // none.
    EXPECT_EQ(ui.PressedWidget(1), &button);
    Step({Up(onField)});
    EXPECT_EQ(ui.PressedWidget(), nullptr);
    EXPECT_FALSE(button.IsHeld());

    Step({Down(onField)});
    EXPECT_EQ(ui.PressedWidget(), nullptr) << "a press on the field is the game's";
    // A press that no widget takes must still reach the game as a touch.
    EXPECT_EQ(engine.GetInput().TouchCount(), 1);
    Step({Up(onField)});
}

TEST_F(RoutingTest, ALabelOnTheButtonPassesThePressToIt) {
    auto& label = Make<Text>("label", UiAnchor::Center, {0, 0}, {150, 60}, &button.GetObject());
    // As a target the label becomes the topmost hit. It has no use for a press itself, so the
    // press has to travel up to its parent, the button.
    label.raycastTarget = true;
    Tap(onButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, OnlyTheTopmostTargetTakesThePress) {
    // Created later, so it lies above the button at the shared centre. It is a sibling, not a
    // child, so the button underneath gets nothing.
    auto& front = Make<Button>("front", UiAnchor::Center, {0, 0}, {100, 100});
    int frontClicks = 0;
    front.OnClick.Subscribe([&] { ++frontClicks; });
    Tap(onButton);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 0);

    // A plain panel on top absorbs the press: neither the field nor the button sees it.
    auto& cover = Make<Image>("cover", UiAnchor::Center, {0, 0}, {720, 1280});
    cover.raycastTarget = true;
    Step({Down(onButton)});
    // An image is no control, yet it is reported as pressed, which keeps the press from the
    // widgets below.
    EXPECT_EQ(ui.PressedWidget(), &cover);
    Step({Up(onButton)});
    Step();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(presses, 0);
}

TEST_F(RoutingTest, NonInteractableButtonRaisesNothingAndLooksDisabled) {
    std::vector<UiDraw> normal;
    ui.CollectDraws(normal);
    button.SetInteractable(false);
    Tap(onButton);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.IsOverUi(onButton)) << "it still covers the field";

    std::vector<UiDraw> disabled;
    ui.CollectDraws(disabled);
    ASSERT_EQ(disabled.size(), 1u);
    // The alpha is compared with the look taken before disabling, so the test does not depend on
    // an exact amount.
    EXPECT_LT(disabled[0].rect.color.w, normal[0].rect.color.w);
}

TEST_F(RoutingTest, InteractableChangesDuringAPressCancelTheClick) {
    Step({Down(onButton)});
    button.SetInteractable(false);
    // The step gives the UI a frame in which the held control is off; being on again at release
    // must not revive the click.
    Step();
    button.SetInteractable(true);
    Step({Up(onButton)});
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "a press that saw the control switched off never clicks";

    button.SetInteractable(false);
    Step({Down(onButton)});
    // Here the control is off at the down event and on at release, so the missing click shows that
    // the start of the press decides.
    button.SetInteractable(true);
    Step({Up(onButton)});
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "a press that began on a disabled control never clicks";
}

TEST_F(RoutingTest, AControlServesOnePointerAtATime) {
    // A platform that reports one click both as the mouse and as a finger.
    Step({Down(onButton, kMousePointerId), Down(onButton, 7)});
    Step({Up(onButton, kMousePointerId), Up(onButton, 7)});
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, TwoFingersOnTwoButtonsClickBoth) {
    auto& other = Make<Button>("other", UiAnchor::Top, {0, 100}, {200, 100});
    int otherClicks = 0;
    other.OnClick.Subscribe([&] { ++otherClicks; });
    // The other button is anchored to the top and covers y 100 to 200, so this point hits it
    // alone.
    const glm::vec2 onOther{360, 150};
    Step({Down(onButton, 1), Down(onOther, 2)});
    // Presses are tracked by pointer id: lifting finger 1 must leave the press of finger 2
    // untouched.
    Step({Up(onButton, 1)});
    Step({Up(onOther, 2)});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(RoutingTest, AButtonThatGoesAwayDuringItsPressIsForgotten) {
    Step({Down(onButton)});
    // The press still refers to the button at this point. It has to be dropped with the widget, or
    // the release below would act on a destroyed object.
    engine.Destroy(button.GetObject());
    Step();
    Step({Up(onButton)});
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.PressedWidget(), nullptr);
}

TEST_F(RoutingTest, AClickMayCloseThePanelOfItsOwnButton) {
    // Subscribed after the counter, this handler switches the button off while its own click is
    // still being raised.
    button.OnClick.Subscribe([this] { button.GetObject().SetActive(false); });
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    // A press state left over from the first click would block or distort the second tap.
    button.GetObject().SetActive(true);
    Tap(onButton);
    EXPECT_EQ(clicks, 2) << "the press state was reset while it was switched off";
}

}  // namespace
