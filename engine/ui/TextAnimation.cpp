/*
 * Plays preset tweens on the object's widget, writing values relative to a saved resting look.
 * Play saves that look when the widget can be trusted to show it, kills the running tween,
 * restores the look and starts the new preset; Stop kills and restores.
 */
#include "engine/ui/TextAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widget.h"

namespace engine {

Widget* TextAnimation::Target() const {
    return GetObject().GetComponent<Widget>();
}

void TextAnimation::Rest(Widget& w) const {
    w.scale = restScale_;
    w.offset = restOffset_;
    w.alpha = restAlpha_;
}

void TextAnimation::Play(TextAnimationPreset which) {
    Widget* w = Target();
    if (!w)
        return;
    // The resting look is what the widget showed before any animation took hold; a
    // finished rise-and-fade leaves it faded, which is no resting look.
    const bool leftAltered = lastPreset_ == TextAnimationPreset::RiseAndFade;
    // During a tween the widget holds in-between values, and saving those would make repeated
    // punches grow the label for good.
    if (!haveRest_ || (!tween_.IsActive() && !leftAltered)) {
        restScale_ = w->scale;
        restOffset_ = w->offset;
        restAlpha_ = w->alpha;
        haveRest_ = true;
    }
    lastPreset_ = which;
    tween_.Kill();
    // A preset writes only its own properties, so a punch that interrupts a rise would otherwise
    // keep the shifted offset and the faded alpha.
    Rest(*w);
    tween_ = Start(*w, which);
}

void TextAnimation::Stop() {
    tween_.Kill();
    // Before the first Play the saved look is only the field defaults, which would overwrite what
    // the scene set.
    if (Widget* w = Target(); w && haveRest_)
        Rest(*w);
}

Tween TextAnimation::Start(Widget& w, TextAnimationPreset which) const {
    // The lambdas capture these copies, so a running tween keeps the resting values it started
    // with.
    const glm::vec2 s0 = restScale_;
    const glm::vec2 o0 = restOffset_;
    const float a0 = restAlpha_;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (which) {
        case TextAnimationPreset::Punch:
            return AnimateWidget(w, 0.3f, [s0](Widget& t, float e) {
                // The sine is 0 at both ends and 1 halfway, so the scale peaks at 1.25 times its
                // rest and comes back by itself.
                t.scale = s0 * (1.0f + 0.25f * std::sin(pi * e));
            });
        case TextAnimationPreset::Pulse:
            return AnimateWidget(w, 0.6f,
                                 [s0](Widget& t, float e) { t.scale = s0 * (1.0f + 0.08f * e); })
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        case TextAnimationPreset::FadeIn:
            return AnimateWidget(w, 0.35f, [a0](Widget& t, float e) { t.alpha = a0 * e; })
                .SetEase(Ease::OutQuad);
        case TextAnimationPreset::RiseAndFade:
            return AnimateWidget(w, 0.8f,
                                 [o0, a0](Widget& t, float e) {
                                     // Negative y is up: at e = 0.5 the widget is 30 units higher
                                     // and at half its resting alpha.
                                     t.offset = o0 + glm::vec2(0.0f, -60.0f * e);
                                     t.alpha = a0 * (1.0f - e);
                                 })
                .SetEase(Ease::OutQuad);
        case TextAnimationPreset::Shake:
            return ShakeWidget(w, 8.0f, 0.4f, o0.x);
    }
    return Tween();
}

}  // namespace engine
