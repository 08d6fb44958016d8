#include "engine/app/FrameLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr double kHz = 60.0;
constexpr double kInterval = 1.0 / kHz;

// The seconds slept after each frame of `busy` seconds.
std::vector<double> Pace(FrameLimiter& limiter, const std::vector<double>& busy) {
    std::vector<double> slept;
    for (double b : busy) {
        slept.push_back(limiter.Pace(b));
    }
    return slept;
}

TEST(FrameLimiterTest, CapsOnlyWhenFramesFinishWellInsideTheRefreshInterval) {
    struct Case {
        const char* name;
        double busy;  // every frame, seconds from its start to the swap's return
        bool caps;    // after a few frames
    } const cases[] = {
        {"swaps return at once", 0.002, true},
        {"under three quarters of the interval", 0.7 * kInterval, true},
        {"between three quarters and the whole interval", 0.85 * kInterval, false},
        {"swaps wait for the display", kInterval, false},
        {"the work alone is longer than the interval", 0.025, false},
    };
    for (const Case& c : cases) {
        FrameLimiter limiter(kHz, [](FrameLimiter::Clock::duration) {});
        const std::vector<double> slept = Pace(limiter, std::vector<double>(10, c.busy));
        EXPECT_EQ(limiter.Capping(), c.caps) << c.name;
        for (int i = 0; i < 10; ++i) {
            // Capping starts with the third fast frame and sleeps the rest of the interval.
            const bool capped = c.caps && i + 1 >= FrameLimiter::kFramesToStart;
            EXPECT_NEAR(slept[static_cast<std::size_t>(i)], capped ? kInterval - c.busy : 0.0, 1e-9)
                << c.name << ", frame " << i;
        }
    }
}

TEST(FrameLimiterTest, OneLongFrameDoesNotEndTheCapButSwapsThatWaitDo) {
    FrameLimiter limiter(kHz, [](FrameLimiter::Clock::duration) {});
    Pace(limiter, std::vector<double>(5, 0.001));
    ASSERT_TRUE(limiter.Capping());
    // A hitch longer than the interval: no sleep, and the cap holds.
    EXPECT_EQ(limiter.Pace(0.030), 0.0);
    EXPECT_TRUE(limiter.Capping());
    EXPECT_NEAR(limiter.Pace(0.001), kInterval - 0.001, 1e-9);
    // A busy machine: frames nearly as long as the interval keep the cap, and sleep the
    // little that is left.
    for (int i = 0; i < 2 * FrameLimiter::kFramesToStop; ++i) {
        EXPECT_NEAR(limiter.Pace(0.85 * kInterval), 0.15 * kInterval, 1e-9) << i;
    }
    // Vsync starts to hold: after a run of full frames the limiter lets the swaps pace.
    Pace(limiter, std::vector<double>(FrameLimiter::kFramesToStop - 1, kInterval));
    EXPECT_TRUE(limiter.Capping());
    EXPECT_EQ(limiter.Pace(kInterval), 0.0);
    EXPECT_FALSE(limiter.Capping());
    // An occasional fast frame alone does not start it again.
    EXPECT_EQ(limiter.Pace(0.001), 0.0);
    EXPECT_EQ(limiter.Pace(kInterval), 0.0);
    EXPECT_FALSE(limiter.Capping());
}

TEST(FrameLimiterTest, TheIntervalFollowsTheDisplayAndIsSixtyHertzWhenUnknown) {
    const struct {
        double hz;
        double interval;
    } cases[] = {{60.0, 1.0 / 60.0}, {144.0, 1.0 / 144.0}, {0.0, 1.0 / 60.0}, {-1.0, 1.0 / 60.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FrameLimiter(c.hz).IntervalSeconds(), c.interval) << c.hz;
    }
}

// A one-hertz display: frames of a test take far less than the 0.75 s that counts as
// fast, so AfterSwap caps from the third call and asks to sleep the rest of a second.
TEST(FrameLimiterTest, AfterSwapSleepsTheRestOfTheInterval) {
    std::vector<double> slept;
    FrameLimiter limiter(1.0, [&](FrameLimiter::Clock::duration d) {
        slept.push_back(std::chrono::duration<double>(d).count());
    });
    for (int i = 0; i < 4; ++i) {
        limiter.AfterSwap();
    }
    ASSERT_EQ(slept.size(), 2u);
    for (double s : slept) {
        EXPECT_GT(s, 0.75);
        EXPECT_LE(s, 1.0);
    }
}

}  // namespace
}  // namespace engine
