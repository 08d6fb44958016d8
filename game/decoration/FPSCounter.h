#pragma once
// The frame-rate display: the average over the last 50 frames of the game's time steps,
// multiplied back by the game speed, so it shows the real frames per second at any
// speed (and 0 while the game stands still).
#include <array>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace quadrant {

class FPSCounter : public engine::Component {
public:
    static constexpr int kFrames = 50;

    engine::Ref<engine::Text> _fpsText;
    int lastFrameIndex = 0;
    std::array<float, kFrames> frameDeltaTimeArray{};

    // The number shown for these steps at this game speed. Until 50 frames have been
    // seen, the average is over the frames seen so far; no steps at all, or none that
    // took any game time, show 0.
    static int FramesPerSecond(const std::array<float, kFrames>& steps, int count, float timeScale);

protected:
    void OnUpdate() override;

private:
    int _count = 0;  // frames stored so far, up to kFrames
    int _shown = -1;
};

}  // namespace quadrant
