#pragma once
// Paces the window's loop at the display's refresh rate when vsync does not hold.
// With working vsync a swap waits for the display, so a frame from its start to the
// swap's return takes a whole refresh interval. Under a virtual display, or where the
// driver ignores the swap interval, swaps return at once and the loop would spin on
// every core: after a few frames that finish well inside the interval the limiter
// sleeps the rest of each interval, and it stops once frames take the whole interval
// again (the swaps wait, or the work alone fills the interval). Frames in between (a
// busy machine) change nothing either way.
#include <chrono>
#include <functional>

namespace engine {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    // Frames shorter than this share of the interval mean the swap did not wait...
    static constexpr double kFastShare = 0.75;
    // ...and frames at least this long that it may have.
    static constexpr double kFullShare = 0.95;
    static constexpr int kFramesToStart = 3;  // fast frames in a row before capping
    static constexpr int kFramesToStop = 30;  // full frames in a row before uncapping

    // refreshHz <= 0: 60 Hz. `sleep` waits the given time (tests pass their own).
    explicit FrameLimiter(double refreshHz, std::function<void(Clock::duration)> sleep = SleepFor);

    // Call once a frame, right after the swap: sleeps the rest of the interval when
    // capping. The frame is timed from the end of the previous call.
    void AfterSwap();
    // The decision alone: a frame that took `busy` seconds from its start to the swap's
    // return; returns the seconds to sleep (0 when not capping).
    double Pace(double busySeconds);

    bool Capping() const { return capping_; }
    double IntervalSeconds() const { return interval_; }

private:
    static void SleepFor(Clock::duration d);

    double interval_;
    std::function<void(Clock::duration)> sleep_;
    Clock::time_point frameStart_;
    bool capping_ = false;
    int fastInARow_ = 0;
    int fullInARow_ = 0;
};

}  // namespace engine
