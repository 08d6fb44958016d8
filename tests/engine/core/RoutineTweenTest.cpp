/*
 * Steps a real engine by hand in frames of 1/60 second and checks what coroutines and tweens have
 * done after a known number of them. Routines are started on a component, which owns them, and
 * report through references to counters and flags in the test body. Tweens are made through the
 * engine, bound to an object or component, and advance with the same steps. Because time moves
 * only through those steps, the expected values can be worked out by hand from frame count and
 * time scale.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

using namespace engine;
using namespace enginetest;

namespace {

// Adds no behaviour; it exists so that routines have a component to belong to.
struct Host : Component {};

// Never finishes by itself, so the counter shows how often the routine was resumed, plus one for
// the run at its start. It keeps a reference, so the int must outlive the last step that can
// resume it.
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
    // The order of these members matters: the object and the component are made from the engine,
    // so it must be constructed first.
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
    // Starting runs the body up to its first co_await before StartRoutine returns.
    EXPECT_EQ(counter, 1);
    Run(3);
    // One run at the start and three resumes make 4.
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
    // 61 steps in all are about 1.017 real seconds, so 0.508 game seconds at half scale, just past
    // the wait of 0.5.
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
    // This start counts once more at once, giving 2; the frames after Destroy must add nothing.
    host.StartRoutine(CountFrames(counter));
    engine.Destroy(obj);
    Run(3);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMaySwitchOffItsOwnObject) {
    // A static function with parameters instead of a capturing lambda: captures live in the
    // closure, which would be gone when the coroutine resumes, while parameters are kept in the
    // coroutine frame.
    struct SelfStop {
        static Routine Run(Object& o, int& steps) {
            ++steps;
            co_await NextFrame{};
            ++steps;
            o.SetActive(false);  // cancels this very routine while it runs
            co_await NextFrame{};
            ++steps;
        }
    };
    int steps = 0;
    host.StartRoutine(SelfStop::Run(obj, steps));
    Run(3);
    // One step at the start and one in the first frame. The line after the second co_await is
    // never reached.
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
    engine.GetTime().SetTimeScale(0.5f);
    // 60 frames at half scale are 0.5 game seconds of a 1 second move, and with linear easing that
    // is x = 5.
    Run(60);  // half a game second
    EXPECT_TRUE(started);
    EXPECT_NEAR(obj.GetTransform().Position().x, 5.0f, 0.01f);
    EXPECT_FALSE(done);
    engine.GetTime().SetTimeScale(1.0f);
    // Adds about 0.517 seconds to the first 0.5. The one frame more than needed keeps rounding in
    // the summed steps from leaving the tween just short of its end.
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
    // Together with the first 10 this is far beyond the 60 frames the tween would need, so a late
    // completion would show.
    Run(100);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ShakeReturnsToStartAndFloatReachesEnd) {
    // A start away from the origin tells a return to the start from a reset to zero.
    obj.GetTransform().SetLocalPosition({1, 2, 3});
    engine.Tweens().ShakePosition(obj, 0.5f, 0.5f, 5, 90.0f, true);
    float value = 0.0f;
    engine.Tweens().Float(0.0f, 8.0f, 0.25f, [&](float v) { value = v; }).SetOwner(host);
    float maxOffset = 0.0f;
    // 40 frames are about 0.67 seconds, longer than both the shake and the float.
    for (int i = 0; i < 40; ++i) {
        engine.Step(kStep);
        maxOffset = std::max(maxOffset,
                             glm::length(obj.GetTransform().LocalPosition() - glm::vec3(1, 2, 3)));
    }
    // The lower bound shows that the shake moved the object at all; the upper one is its strength
    // plus room for rounding.
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_LE(maxOffset, 0.5f + 1e-4f);
    EXPECT_NEAR(glm::length(obj.GetTransform().LocalPosition() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

}  // namespace

namespace {

// Routines of three owners on two objects; stopping one owner's leaves the others
// running, in their start order.
TEST_F(RoutineTest, StopOwnedByStopsOnlyThatOwnersRoutines) {
    // Shares its object with host, so the test can tell stopping by component from stopping by
    // object.
    Host& second = obj.AddComponent<Host>();
    Object& other = engine.CreateObject("other");
    Host& third = other.AddComponent<Host>();
    int a1 = 0, a2 = 0, b = 0, c = 0;
    host.StartRoutine(CountFrames(a1));
    second.StartRoutine(CountFrames(b));
    host.StartRoutine(CountFrames(a2));
    const RoutineId cId = third.StartRoutine(CountFrames(c));
    EXPECT_EQ(engine.Routines().Count(), 4u);

    host.StopAllRoutines();
    Run(2);
    EXPECT_EQ(a1, 1);
    EXPECT_EQ(a2, 1);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(engine.Routines().Count(), 2u);

    // Stopping by id, and an owner with nothing left to stop.
    third.StopRoutine(cId);
    host.StopAllRoutines();
    Run(1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(engine.Routines().Count(), 1u);

    // A new routine of a stopped owner runs; destroying the other component ends its.
    host.StartRoutine(CountFrames(a1));
    engine.Destroy(second);
    Run(1);
    // Two runs before, stopped at 1 and started anew to 2, then one frame: 3.
    EXPECT_EQ(a1, 3);
    EXPECT_EQ(b, 4) << "a component being destroyed runs no routine";
    EXPECT_EQ(engine.Routines().Count(), 1u);
}

// A routine that stops its own owner's routines (itself included) finishes its step and
// is freed afterwards; the sibling it stopped never runs again.
TEST_F(RoutineTest, RoutineMayStopItsOwnersRoutines) {
    int sibling = 0;
    int steps = 0;
    struct Steps {
        static Routine StopAll(Host& host, int& steps) {
            co_await NextFrame{};
            host.StopAllRoutines();
            ++steps;  // still runs: the frame is freed only once no routine runs
            co_await NextFrame{};
            ++steps;
        }
    };
    // Started first, so it is resumed first in the frame and stops the sibling before its turn.
    host.StartRoutine(Steps::StopAll(host, steps));
    host.StartRoutine(CountFrames(sibling));
    Run(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(sibling, 1) << "stopped before its turn in the first frame";
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
