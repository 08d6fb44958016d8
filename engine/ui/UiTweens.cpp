/*
 * Drives widget animations with a tween from 0 to 1 whose value is handed to a callback.
 * ShakeWidget is built on AnimateWidget and writes only offset.x.
 */
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/Widget.h"

namespace engine {

Tween AnimateWidget(Widget& widget, float duration, std::function<void(Widget&, float)> apply) {
    Ref<Widget> ref(widget);
    Tween t = widget.GetEngine().Tweens().Float(0.0f, 1.0f, duration,
                                                [ref, apply = std::move(apply)](float e) {
                                                    // The widget is looked up again on each step, so one
                                                    // that is gone is skipped.
                                                    if (Widget* w = ref.Get())
                                                        apply(*w, e);
                                                });
    t.SetOwner(widget).SetUnscaled().SetEase(Ease::Linear);
    return t;
}

Tween ShakeWidget(Widget& widget, float amplitude, float duration, float restX) {
    constexpr float kSwings = 4.0f;
    return AnimateWidget(widget, duration, [amplitude, restX](Widget& w, float t) {
        // Four full swings: at t = 0.0625 the wave is 1 and the offset is restX + 0.9375 *
        // amplitude.
        const float wave = std::sin(t * kSwings * 2.0f * std::numbers::pi_v<float>);
        w.offset.x = restX + amplitude * (1.0f - t) * wave;
    });
}

}  // namespace engine
