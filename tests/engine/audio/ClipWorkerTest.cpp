#include "engine/audio/ClipWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Named(const std::string& name) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(4, 0.0f));
}

// Both workers hand the clips over in Poll, in the order the jobs were given.
TEST(ClipWorker, HandsClipsOverInPollInOrder) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        auto worker = threaded ? ClipWorker::Threaded() : ClipWorker::Inline();
        std::vector<std::string> got;
        const std::thread::id caller = std::this_thread::get_id();
        bool doneOnCaller = true;
        for (const char* name : {"a", "b", "c"}) {
            worker->Submit([name] { return Named(name); },
                           [&, caller](std::shared_ptr<const AudioClip> clip) {
                               doneOnCaller &= std::this_thread::get_id() == caller;
                               got.push_back(clip->Name());
                           });
        }
        EXPECT_TRUE(got.empty()) << "nothing is handed over before a Poll";
        EXPECT_EQ(worker->Pending(), 3);
        while (worker->Pending() > 0) {
            worker->Poll();
            std::this_thread::yield();
        }
        EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_TRUE(doneOnCaller);
    }
}

// The inline worker is what a platform without threads gets: one job per frame, none in
// the frame that asked.
TEST(ClipWorker, InlineRunsOneJobPerPoll) {
    auto worker = ClipWorker::Inline();
    int runs = 0;
    int done = 0;
    for (int i = 0; i < 2; ++i) {
        worker->Submit(
            [&runs] {
                ++runs;
                return Named("x");
            },
            [&done](std::shared_ptr<const AudioClip>) { ++done; });
    }
    EXPECT_EQ(runs, 0);
    worker->Poll();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(done, 1);
    worker->Poll();
    worker->Poll();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(done, 2);
}

// Dropping a worker with work in hand neither hangs nor calls back.
TEST(ClipWorker, ThreadedWorkerCanBeDroppedWithJobsQueued) {
    std::atomic<int> runs{0};
    int done = 0;
    {
        auto worker = ClipWorker::Threaded();
        for (int i = 0; i < 50; ++i) {
            worker->Submit(
                [&runs] {
                    ++runs;
                    return Named("x");
                },
                [&done](std::shared_ptr<const AudioClip>) { ++done; });
        }
    }
    EXPECT_EQ(done, 0);
    EXPECT_LE(runs.load(), 50);
}

// A job in steps: the inline worker takes one step per Poll, so a long job is spread
// over frames, and hands the clip over with the last one; the thread runs the steps
// straight through. Jobs still finish in the order given.
TEST(ClipWorker, SteppedJobsTakeOneStepPerPollInlineAndFinishInOrder) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        auto worker = threaded ? ClipWorker::Threaded() : ClipWorker::Inline();
        std::atomic<int> stepsTaken{0};
        std::vector<std::string> got;
        worker->SubmitSteps(
            [&stepsTaken, left = 3](std::shared_ptr<const AudioClip>& clip) mutable {
                ++stepsTaken;
                if (--left > 0)
                    return false;
                clip = Named("long");
                return true;
            },
            [&got](std::shared_ptr<const AudioClip> clip) { got.push_back(clip->Name()); });
        worker->Submit(
            [] { return Named("short"); },
            [&got](std::shared_ptr<const AudioClip> clip) { got.push_back(clip->Name()); });
        if (!threaded) {
            worker->Poll();
            worker->Poll();
            EXPECT_EQ(stepsTaken.load(), 2);
            EXPECT_TRUE(got.empty()) << "handed over before its last step";
        }
        while (worker->Pending() > 0) {
            worker->Poll();
            std::this_thread::yield();
        }
        EXPECT_EQ(stepsTaken.load(), 3);
        EXPECT_EQ(got, (std::vector<std::string>{"long", "short"}));
    }
}

}  // namespace
}  // namespace engine
