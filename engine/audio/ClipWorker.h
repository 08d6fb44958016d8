#pragma once
// Makes clips away from the frame. A job runs on a worker thread where the platform has
// threads; the inline worker (no threads, and tests) runs one job per Poll instead, so
// at least the frame that asked is not held up. A job may also come in steps: the thread
// runs them one after another, the inline worker one step per Poll, so a long job is
// spread over frames. Either way the finished clip is handed over in Poll, on the
// caller's thread, in the order the jobs were given.
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipWorker {
public:
    using Job = std::function<std::shared_ptr<const AudioClip>()>;
    using Done = std::function<void(std::shared_ptr<const AudioClip>)>;
    // One step of a job: does a part of it and returns true once `clip` holds the result.
    using Steps = std::function<bool(std::shared_ptr<const AudioClip>& clip)>;

    virtual ~ClipWorker() = default;
    void Submit(Job job, Done done);
    virtual void SubmitSteps(Steps steps, Done done) = 0;
    // Once a frame: calls `done` for the jobs that have finished.
    virtual void Poll() = 0;
    // Jobs given and not yet handed over.
    virtual int Pending() const = 0;

    // A worker thread (inline where there are no threads). Destroying it waits for the
    // job that is running; jobs not started are dropped.
    static std::unique_ptr<ClipWorker> Threaded();
    static std::unique_ptr<ClipWorker> Inline();
};

}  // namespace engine
