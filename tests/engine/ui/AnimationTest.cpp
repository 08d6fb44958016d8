/*
 * Plays button shakes and text presets under the UI fixture, one fixed step at a time, and checks
 * both how far the visuals stray and where they come to rest. A test starts an animation, a helper
 * steps the engine while collecting the extremes of the widget's scale, offset and alpha, and the
 * test compares those with thresholds and the final fields with the rest look. Time advances only
 * through these steps, so an end state may be read only after enough of them have run.
 */
#include "UiTestSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnimation.h"

using namespace engine;
using namespace uitest;

namespace {

// Runs `seconds` and reports the widest deviation of the visuals from rest.
struct Extremes {
    // The initial values are the ordinary rest look, so an animation that leaves a property alone
    // reports exactly 1 or 0 for it.
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float alpha = 1.0f;
};

class AnimationTest : public UiTest {
protected:
    // Samples after each step, so the look before the first step is not recorded. Offsets are
    // measured from zero, not from the widget's rest place: a button resting at 5 that swings to
    // 12 reports 12. Only upward movement counts for offsetY, as y grows downward.
    Extremes Run(const Widget& w, float seconds) {
        Extremes e;
        for (float t = 0.0f; t < seconds; t += kStep) {
            Step();
            e.scale = std::max(e.scale, w.scale.x);
            e.offsetX = std::max(e.offsetX, std::abs(w.offset.x));
            e.offsetY = std::min(e.offsetY, w.offset.y);
            e.alpha = std::min(e.alpha, w.alpha);
        }
        return e;
    }
};

TEST_F(AnimationTest, ButtonShakesSidewaysAndSettlesWhilePaused) {
    auto& button = Make<Button>("button", UiAnchor::Center, {0, 0}, {200, 100});
    button.offset.x = 5.0f;
    // With game time stopped, the shake can settle only if it runs on unscaled time.
    engine.GetTime().SetTimeScale(0.0f);
    button.Shake(2.5f);
    button.Shake(2.5f);  // a second shake keeps the same rest place
    const Extremes e = Run(button, 0.6f);
    // The first 5 is the rest offset, the second the least swing beyond it.
    EXPECT_GT(e.offsetX, 5.0f + 5.0f);
    EXPECT_FLOAT_EQ(button.offset.x, 5.0f);
    EXPECT_FALSE(button.IsShaking());
    EXPECT_FLOAT_EQ(button.offset.y, 0.0f);
}

TEST_F(AnimationTest, PresetsPlayAndReturnToRest) {
    auto& text = Make<Text>("exp", UiAnchor::Center, {0, 0}, {200, 60}, nullptr, "120");
    auto& anim = text.GetObject().AddComponent<TextAnimation>();
    struct Case {
        TextAnimationPreset preset;
        bool scales, shakes, rises, fades;
    };
    const Case cases[] = {
        {TextAnimationPreset::Punch, true, false, false, false},
        {TextAnimationPreset::FadeIn, false, false, false, true},
        {TextAnimationPreset::Shake, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        // One component plays the presets in turn, so each must end at rest or the next case would
        // start from a wrong look.
        anim.Play(c.preset);
        const Extremes e = Run(text, 1.0f);
        EXPECT_EQ(e.scale > 1.1f, c.scales);
        EXPECT_EQ(e.offsetX > 2.0f, c.shakes);
        EXPECT_EQ(e.alpha < 0.5f, c.fades);
        EXPECT_FALSE(anim.IsPlaying());
        EXPECT_FLOAT_EQ(text.scale.x, 1.0f);
        EXPECT_FLOAT_EQ(text.offset.x, 0.0f);
        EXPECT_FLOAT_EQ(text.alpha, 1.0f);
    }
}

TEST_F(AnimationTest, RiseAndFadeStaysFadedButIsNoRestingLook) {
    auto& text = Make<Text>("caption", UiAnchor::Center, {0, 0}, {200, 60}, nullptr, "+5");
    auto& anim = text.GetObject().AddComponent<TextAnimation>(TextAnimationPreset::RiseAndFade);
    anim.Play();
    Run(text, 1.0f);
    EXPECT_FLOAT_EQ(text.alpha, 0.0f);
    EXPECT_FLOAT_EQ(text.offset.y, -60.0f);
    // The checks below follow without a step, so Play itself has to put the rest look back before
    // the new preset begins.
    anim.Play(TextAnimationPreset::Punch);
    EXPECT_FLOAT_EQ(text.alpha, 1.0f);
    EXPECT_FLOAT_EQ(text.offset.y, 0.0f);
}

TEST_F(AnimationTest, PulseLoopsUntilStopped) {
    auto& text = Make<Text>("hint", UiAnchor::Center, {0, 0}, {200, 60}, nullptr, "Tap!");
    // A rest scale other than 1 shows that the pulse works relative to the widget's own scale and
    // that Stop restores 2, not 1.
    text.scale = glm::vec2(2.0f);
    auto& anim = text.GetObject().AddComponent<TextAnimation>(TextAnimationPreset::Pulse);
    anim.Play();
    const Extremes e = Run(text, 2.0f);
    EXPECT_GT(e.scale, 2.1f);
    EXPECT_TRUE(anim.IsPlaying());
    anim.Stop();
    EXPECT_FLOAT_EQ(text.scale.x, 2.0f);
    // Stepping on after Stop would expose a tween that still writes to the scale.
    Run(text, 0.5f);
    EXPECT_FLOAT_EQ(text.scale.x, 2.0f);
}

TEST_F(AnimationTest, AnimationsEndWithTheirWidget) {
    auto& text = Make<Text>("gone", UiAnchor::Center, {0, 0}, {200, 60}, nullptr, "x");
    text.GetObject().AddComponent<TextAnimation>(TextAnimationPreset::Pulse).Play();
    Step();
    engine.Destroy(text.GetObject());
    // The count is read one step after Destroy; the further step at the end would run a leftover
    // tween against a widget that is gone.
    Step();
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
    Step();
}

}  // namespace
