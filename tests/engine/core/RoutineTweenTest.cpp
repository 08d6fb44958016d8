/*
 * Tests work that spans frames: coroutines started on a component, and tweens that change a
 * transform or a value. Both advance as the fixture steps the engine, so waiting times are given
 * as numbers of 1/60 s frames, usually with one frame to spare for rounding. Both also end early,
 * without finishing, when the object they belong to is gone.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

using namespace engine;
using namespace enginetest;

namespace {

struct Host : Component {};

// Never finishes by itself, so it goes on until its owner cancels it. The counter is held by
// reference and must outlive the routine; it rises before the wait, hence the 1 right after
// starting.
Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine WaitThenMark(float seconds, bool& mark) {
    co_await Seconds{seconds};
    mark = true;
}

Routine WaitRealThenMark(float seconds, bool& mark) {
    co_await RealSeconds{seconds};
    mark = true;
}

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration: the engine has to exist before it can
    // make the object, and the object before its component.
    Engine engine{QuietOptions()};
    Object& obj = engine.CreateObject("host");
    Host& host = obj.AddComponent<Host>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step(kStep);
    }
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int counter = 0;
    host.StartRoutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);
    Run(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    bool game = false;
    bool real = false;
    host.StartRoutine(WaitThenMark(0.5f, game));
    host.StartRoutine(WaitRealThenMark(0.5f, real));
    engine.GetTime().SetTimeScale(0.5f);
    Run(31);  // 0.5166 real seconds, 0.258 game seconds
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    // Now 61 frames have passed, about 1.017 real seconds and 0.508 game seconds, so the scaled
    // wait is over too.
    Run(30);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, EndsWhenOwnerIsSwitchedOffOrDestroyed) {
    int counter = 0;
    host.StartRoutine(CountFrames(counter));
    obj.SetActive(false);
    Run(3);
    EXPECT_EQ(counter, 1);
    obj.SetActive(true);
    Run(3);
    EXPECT_EQ(counter, 1) << "switching back on does not restart a routine";
    host.StartRoutine(CountFrames(counter));
    // The new routine has already raised the counter to 2. The pending destroy must stop it from
    // resuming even in the coming frame, or the count would be 3.
    engine.Destroy(obj);
    Run(3);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMaySwitchOffItsOwnObject) {
    struct SelfStop {
        static Routine Run(Object& o, int& steps) {
            ++steps;
            co_await NextFrame{};
            ++steps;
            o.SetActive(false);  // cancels this very routine while it runs
            // The cancelled routine runs on to this suspension and is not resumed, which leaves
            // steps at 2.
            co_await NextFrame{};
            ++steps;
        }
    };
    int steps = 0;
    host.StartRoutine(SelfStop::Run(obj, steps));
    Run(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

class TweenTest : public RoutineTest {};

TEST_F(TweenTest, MoveFollowsTimeScaleAndCompletes) {
    bool started = false;
    bool done = false;
    engine.Tweens()
        .Move(obj, glm::vec3(10, 0, 0), 1.0f)
        .SetEase(Ease::Linear)
        .OnStart([&] { started = true; })
        .OnComplete([&] { done = true; });
    EXPECT_FALSE(started) << "a tween begins with the next frame";
    // Set after the tween was made, so the scale must be read as frames pass and not fixed at
    // creation.
    engine.GetTime().SetTimeScale(0.5f);
    Run(60);  // half a game second
    EXPECT_TRUE(started);
    EXPECT_NEAR(obj.GetTransform().Position().x, 5.0f, 0.01f);
    EXPECT_FALSE(done);
    engine.GetTime().SetTimeScale(1.0f);
    // These 31 frames add about 0.517 s to the 0.5 s already played. The position must still end
    // on 10 and not overshoot.
    Run(31);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(obj.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, EndsSilentlyWithItsTarget) {
    bool done = false;
    auto tw = engine.Tweens().Scale(obj, glm::vec3(2.0f), 1.0f).OnComplete([&] { done = true; });
    Run(10);
    engine.Destroy(obj);
    // Far longer than the 1 s tween, so OnComplete would have fired had the tween outlived its
    // object.
    Run(100);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ShakeReturnsToStartAndFloatReachesEnd) {
    obj.GetTransform().SetLocalPosition({1, 2, 3});
    engine.Tweens().ShakePosition(obj, 0.5f, 0.5f, 5, 90.0f, true);
    float value = 0.0f;
    engine.Tweens().Float(0.0f, 8.0f, 0.25f, [&](float v) { value = v; }).SetOwner(host);
    float maxOffset = 0.0f;
    for (int i = 0; i < 40; ++i) {
        engine.Step(kStep);
        // Measured from the starting point, not from zero. The peak must show real movement yet
        // stay within the strength of 0.5.
        maxOffset = std::max(maxOffset,
                             glm::length(obj.GetTransform().LocalPosition() - glm::vec3(1, 2, 3)));
    }
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_LE(maxOffset, 0.5f + 1e-4f);
    EXPECT_NEAR(glm::length(obj.GetTransform().LocalPosition() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

}  // namespace
