/*
 * Times each frame from frameStart_ to the swap's return, lets Pace decide from streaks of fast
 * and full frames whether to cap, and sleeps what is left of the interval.
 */
#include "engine/app/FrameLimiter.h"

#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(double refreshHz, std::function<void(Clock::duration)> sleep)
    : interval_(1.0 / (refreshHz > 0.0 ? refreshHz : 60.0)),
      sleep_(std::move(sleep)),
      frameStart_(Clock::now()) {}

void FrameLimiter::SleepFor(Clock::duration d) {
    std::this_thread::sleep_for(d);
}

double FrameLimiter::Pace(double busySeconds) {
    // At 60 Hz the interval is 16.7 ms: fast means under 12.5 ms, full about 15.8 ms or more.
    if (busySeconds < kFastShare * interval_) {
        fullInARow_ = 0;
        if (++fastInARow_ >= kFramesToStart) {
            capping_ = true;
        }
    } else if (busySeconds >= kFullShare * interval_) {
        fastInARow_ = 0;
        if (++fullInARow_ >= kFramesToStop) {
            capping_ = false;
        }
    } else {
        fastInARow_ = 0;
        fullInARow_ = 0;
    }
    return capping_ && busySeconds < interval_ ? interval_ - busySeconds : 0.0;
}

void FrameLimiter::AfterSwap() {
    const double busy = std::chrono::duration<double>(Clock::now() - frameStart_).count();
    const double rest = Pace(busy);
    if (rest > 0.0) {
        sleep_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(rest)));
    }
    // Taken after the sleep, so the rest does not count as busy time and make the next frame look
    // full.
    frameStart_ = Clock::now();
}

}  // namespace engine
