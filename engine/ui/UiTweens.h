#pragma once
// Animations of a widget's visual effects (scale, offset, alpha) on the engine's
// tweens. They run on unscaled time, so menus still animate while the game is paused,
// and end with the widget.
#include <functional>

#include "engine/core/Tween.h"

namespace engine {

class Widget;

// Runs `apply(widget, t)` with t from 0 to 1 over `duration` seconds (eased by the
// returned tween's ease; linear unless changed).
Tween AnimateWidget(Widget& widget, float duration, std::function<void(Widget&, float)> apply);

// A sideways shake of `amplitude` canvas units that fades out and ends at `restX`.
Tween ShakeWidget(Widget& widget, float amplitude, float duration, float restX);

}  // namespace engine
