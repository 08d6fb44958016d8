/*
 * Keeps the latest time steps in a ring and turns their count and sum into a rounded frame rate
 * for the label.
 */
#include "game/decoration/FPSCounter.h"

#include <cmath>
#include <limits>
#include <string>

namespace quadrant {

int FPSCounter::FramesPerSecond(const std::array<float, kFrames>& steps, int count,
                                float timeScale) {
    float sum = 0.0f;
    // Slots not yet filled hold 0, so summing the whole array is right before the ring is full.
    for (const float s : steps)
        sum += s;
    // Written as a negation so that a NaN sum also gives 0.
    if (count <= 0 || !(sum > 0.0f))
        return 0;
    // Ten steps of 0.01 at half speed give 10 / 0.1 x 0.5 = 50.
    const double fps = static_cast<double>(count) / static_cast<double>(sum) * timeScale;
    if (!std::isfinite(fps))
        return 0;
    // Halves go to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(fps);
    // Converting a double beyond the int range is undefined, so it is capped first.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void FPSCounter::OnUpdate() {
    const engine::Time& time = GetEngine().GetTime();
    frameDeltaTimeArray[static_cast<std::size_t>(lastFrameIndex)] = time.DeltaTime();
    lastFrameIndex = (lastFrameIndex + 1) % kFrames;
    if (_count < kFrames)
        ++_count;
    const int fps = FramesPerSecond(frameDeltaTimeArray, _count, time.TimeScale());
    // The label is rebuilt only when the number changes.
    if (_fpsText && fps != _shown) {
        _shown = fps;
        _fpsText->SetText(std::to_string(fps));
    }
}

}  // namespace quadrant
