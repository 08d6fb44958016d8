/*
 * Pins the order of work inside one frame by letting hooks, components, routines, tweens and scene
 * callbacks append to a single log. Each test first steps the engine to get start-up calls out of
 * the way, then clears the log and compares one whole Step with an exact list. Moving a phase in
 * the engine therefore shows up here as a changed sequence.
 */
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
