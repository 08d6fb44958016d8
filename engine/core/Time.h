#pragma once
// Frame time. Scaled values follow the global time scale (0 pauses the game);
// unscaled values follow the real clock (or the fixed step of a headless run).
#include <cstdint>

namespace engine {

class Time {
public:
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled game time since start, in seconds.
    double GameTime() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t FrameCount() const { return frameCount_; }
    // One frame never advances the game by more than this, so a stall (a window drag,
    // a debugger) does not teleport enemies.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    // Called by the engine at the start of every frame.
    void BeginFrame(float realDelta) {
        if (realDelta < 0.0f)
            realDelta = 0.0f;
        const float capped = realDelta > maximumDeltaTime_ ? maximumDeltaTime_ : realDelta;
        unscaledDeltaTime_ = capped;
        deltaTime_ = capped * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += capped;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
