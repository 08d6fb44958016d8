#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

using namespace engine;
using namespace enginetest;

namespace {

// One frame with something in every phase, each writing to one journal.
TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    // Declared before the engine so that it is destroyed after it; recorders still write here
    // while the engine shuts down.
    std::vector<std::string> log;
    Engine e(QuietOptions());
    e.Scenes().SetBuildList(
        {{"A", nullptr}, {"B", [&](Engine&) { log.push_back("scene build"); }}});
    e.Scenes().LoadNow(0);
    e.Scenes().SceneLoaded.Subscribe([&](const SceneInfo&) { log.push_back("scene loaded"); });
    e.AddPhaseHook(FramePhase::AfterInput, [&] { log.push_back("input hook"); });
    e.AddPhaseHook(FramePhase::Physics, [&] { log.push_back("physics hook"); });
    e.AddPhaseHook(FramePhase::AfterLateUpdate, [&] { log.push_back("after late hook"); });
    e.AddPhaseHook(FramePhase::EndOfFrame, [&] { log.push_back("end hook"); });

    Object& host = e.CreateObject("host");
    auto& rec = host.AddComponent<Recorder>(log, "host");
    Object& doomed = e.CreateObject("doomed");
    doomed.AddComponent<Recorder>(log, "doomed");
    e.Step(kStep);  // starts both

    // The coroutine takes the log as a parameter, because its frame keeps parameters across a
    // suspension, whereas a lambda's captures stay in the lambda object.
    struct Steps {
        static Routine Wake(std::vector<std::string>& log) {
            co_await NextFrame{};
            log.push_back("routine");
        }
    };
    // This routine resumes in the next Step and is then finished, so "routine" is cleared with the
    // log and missing from the expected list.
    rec.StartRoutine(Steps::Wake(log));
    e.Tweens().Float(0, 1, 10.0f, [&](float) { log.push_back("tween"); });
    e.Step(kStep);  // the tween is made this frame: it first advances next frame
    e.Invoke(0.0f, [&] { log.push_back("delayed"); });
    // Both requests are made during the host's update but carried out after the delayed call. The
    // doomed object comes after the host, so it gets no update, and the host itself goes when
    // scene B replaces the scene it was made in.
    rec.onUpdate = [&] {
        e.Destroy(doomed);
        e.Scenes().LoadScene("B");
        rec.onUpdate = nullptr;
    };
    log.clear();
    e.Step(kStep);
    EXPECT_THAT(
        log, ::testing::ElementsAre("input hook", "physics hook", "host:update", "tween",
                                    "host:late", "after late hook", "delayed", "doomed:disable",
                                    "doomed:destroy", "host:disable", "host:destroy", "scene build",
                                    "scene loaded", "end hook"));
}

TEST(FrameOrderTest, RoutinesResumeAfterUpdatesAndBeforeTweens) {
    std::vector<std::string> log;
    Engine e(QuietOptions());
    Object& host = e.CreateObject("host");
    auto& rec = host.AddComponent<Recorder>(log, "host");
    e.Step(kStep);
    struct Steps {
        static Routine Twice(std::vector<std::string>& log) {
            co_await NextFrame{};
            log.push_back("routine");
        }
    };
    rec.StartRoutine(Steps::Twice(log));
    e.Tweens().Float(0, 1, 10.0f, [&](float) { log.push_back("tween"); });
    log.clear();
    e.Step(kStep);
    EXPECT_THAT(log, ::testing::ElementsAre("host:update", "routine", "tween", "host:late"));
}

}  // namespace

namespace {

// Delayed actions run by due time, then in the order asked for, whatever order they were
// asked in; one asked for while they run waits for the next frame even with no delay.
TEST(FrameOrderTest, DelayedActionsRunByDueTimeThenByOrder) {
    std::vector<std::string> log;
    Engine e(QuietOptions());
    const auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    e.Invoke(2.5f * kStep, note("late"));
    e.Invoke(1.5f * kStep, note("b1"));
    e.Invoke(0.5f * kStep, note("a1"));
    e.Invoke(1.5f * kStep, note("b2"));
    e.Invoke(0.5f * kStep, [&] {
        log.push_back("a2");
        e.Invoke(0.0f, note("asked by a2"));
    });
    e.Invoke(1.5f * kStep, note("b3"));
    e.Step(kStep);
    EXPECT_THAT(log, ::testing::ElementsAre("a1", "a2"));
    log.clear();
    e.Step(kStep);
    // Asked for at the first frame's time, it is due before the b's.
    EXPECT_THAT(log, ::testing::ElementsAre("asked by a2", "b1", "b2", "b3"));
    log.clear();
    e.Step(kStep);
    EXPECT_THAT(log, ::testing::ElementsAre("late"));
}

// Components whose types override only some hooks: each phase still runs in creation
// order over those that take part, and leaves the others out.
TEST(FrameOrderTest, PhasesVisitOnlyTheComponentsThatOverrideThem) {
    std::vector<std::string> log;
    struct LateOnly : Component {
        std::vector<std::string>* log = nullptr;
        void OnLateUpdate() override { log->push_back("lateOnly:late"); }
    };
    struct UpdateOnly : Component {
        std::vector<std::string>* log = nullptr;

    protected:  // an override the engine's check may not name still counts
        void OnUpdate() override { log->push_back("updateOnly:update"); }
    };
    struct Silent : Component {};
    Engine e(QuietOptions());
    e.CreateObject("a").AddComponent<Recorder>(log, "a");
    Object& mixed = e.CreateObject("mixed");
    mixed.AddComponent<Silent>();
    mixed.AddComponent<LateOnly>().log = &log;
    mixed.AddComponent<UpdateOnly>().log = &log;
    e.CreateObject("c").AddComponent<Recorder>(log, "c");
    e.Step(kStep);
    log.clear();
    e.Step(kStep);
    EXPECT_THAT(log, ::testing::ElementsAre("a:update", "updateOnly:update", "c:update", "a:late",
                                            "lateOnly:late", "c:late"));
    // Switched off and on again, it takes its place back (creation order, not enable order).
    mixed.SetActive(false);
    mixed.SetActive(true);
    log.clear();
    e.Step(kStep);
    EXPECT_THAT(log, ::testing::ElementsAre("a:update", "updateOnly:update", "c:update", "a:late",
                                            "lateOnly:late", "c:late"));
}

TEST(FrameOrderTest, ComponentHooksTellWhichHooksATypeOverrides) {
    struct None : Component {};
    struct Update : Component {
        void OnUpdate() override {}
    };
    struct Hidden : Component {
    private:
        void OnLateUpdate() override {}
        void OnTriggerExit(Object&) override {}
    };
    struct Derived : Update {
        void OnTriggerEnter(Object&) override {}
    };
    struct Sealed final : Component {
        void OnLateUpdate() override {}
    };
    EXPECT_EQ(ComponentHooks::Of<None>(), 0);
    EXPECT_EQ(ComponentHooks::Of<Update>(), kHookUpdate);
    EXPECT_EQ(ComponentHooks::Of<Hidden>(), kHookLateUpdate | kHookTriggerExit);
    EXPECT_EQ(ComponentHooks::Of<Derived>(), kHookUpdate | kHookTriggerEnter);
    EXPECT_EQ(ComponentHooks::Of<Sealed>(), kHookLateUpdate);
}

// The profile counts every Step and keeps, per phase, the last time, the sum and the
// largest; the total covers the phases.
TEST(FrameOrderTest, StepKeepsAProfileOfItsPhases) {
    Engine e(QuietOptions());
    EXPECT_EQ(e.Profile().frames, 0u);
    for (int i = 0; i < 3; ++i)
        e.Step(kStep);
    const StepProfile& p = e.Profile();
    EXPECT_EQ(p.frames, 3u);
    double phases = 0.0;
    p.last.ForEach([&](const char* name, double ms) {
        EXPECT_GE(ms, 0.0) << name;
        if (std::string(name) != "total")
            phases += ms;
    });
    EXPECT_GE(p.last.total, phases * (1.0 - 1e-9));
    EXPECT_GE(p.sum.total, p.max.total);
    EXPECT_GE(p.max.total, p.last.total);
}

}  // namespace
