/*
 * Checks that a health bar and a toggle label show the right state over simulated time, using real
 * engine components and no scene. The bar writes to a slider on its own object, and its animations
 * advance only when the test steps the engine. The label is driven by toggle state changes and
 * needs no stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/HealthBar.h"
#include "game/screens/UIToggle.h"

using namespace quadrant;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class ViewComponentsTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        // Rounding keeps float error from dropping a step: 0.35 s must give 21 steps, even if the
        // division lands just under 21.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            engine.Step(kStep);
    }
    HealthBar& MakeBar(float max) {
        engine::Object& o = engine.CreateObject("Bar");
        auto& slider = o.AddComponent<engine::Slider>();
        auto& bar = o.AddComponent<HealthBar>();
        // The slider must be linked before the bar is given values. The maximum goes first because
        // the slider holds its value within the range, and false sets the value without animating.
        bar._healthSlider = engine::Ref<engine::Slider>(slider);
        bar.SetMaxValue(max);
        bar.SetValue(max, false);
        return bar;
    }
    engine::Engine engine{engine::EngineOptions{.seed = 5, .logToConsole = false}};
};

TEST_F(ViewComponentsTest, TheLastAnimatedValueIsLeftWhenBothAnimationsEnd) {
    HealthBar& bar = MakeBar(100.0f);
    bar.SetValue(50.0f, true);
    Run(0.2f);
    EXPECT_LT(bar.Value(), 100.0f);
    EXPECT_GT(bar.Value(), 50.0f);
    bar.SetValue(30.0f, true);
    // This ends 0.55 s after the first animation began but only 0.35 s into the second. The next
    // run takes the second to 0.6 s, so 30 must remain, not the first target of 50.
    Run(0.35f);  // the first animation has ended, the second has not
    Run(0.25f);
    EXPECT_FLOAT_EQ(bar.Value(), 30.0f);
}

TEST_F(ViewComponentsTest, AValueSetAtOnceDuringAnAnimationShowsAtOnceAndTheAnimationGoesOn) {
    HealthBar& bar = MakeBar(100.0f);
    bar.SetValue(20.0f, true);
    Run(0.1f);
    // Setting a value at once does not cancel the running animation, whose later steps overwrite
    // 90 and finish at 20.
    bar.SetValue(90.0f, false);
    EXPECT_FLOAT_EQ(bar.Value(), 90.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 20.0f);
    bar.SetMaxValue(10.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 10.0f) << "a lower maximum holds the value inside";
}

TEST_F(ViewComponentsTest, AToggleLabelFollowsLaterStateChanges) {
    engine::Object& o = engine.CreateObject("SoundToggle");
    auto& toggle = o.AddComponent<engine::Toggle>(true);
    auto& label =
        engine.CreateObject("Label", &o).AddComponent<engine::Text>("as the scene set it");
    engine.BeginBuild();
    auto& view = o.AddComponent<UIToggle>();
    view._text = engine::Ref<engine::Text>(label);
    view._onText = "ON";
    view._offText = "OFF";
    engine.EndBuild();
    EXPECT_EQ(view.GetToggle(), &toggle);
    // The toggle starts on, yet the label is not rewritten to ON during setup; only a later state
    // change replaces the scene's text.
    EXPECT_EQ(label.GetText(), "as the scene set it");
    toggle.SetIsOn(false);
    EXPECT_EQ(label.GetText(), "OFF");
    toggle.SetIsOn(true);
    EXPECT_EQ(label.GetText(), "ON");
}

}  // namespace
