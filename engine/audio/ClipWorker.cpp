/*
 * Turns submitted jobs into clips and calls each Done from Poll, on the polling thread, in
 * submission order. InlineWorker does the work inside Poll, one step a call. ThreadWorker shares a
 * mutex-guarded queue with one thread, started by the first submission; an entry stays queued
 * until it is finished and everything before it has been taken.
 */
#include "engine/audio/ClipWorker.h"

#include <deque>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define QUADRANT_CLIP_THREAD 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine {
namespace {

struct Entry {
    ClipWorker::Steps job;
    ClipWorker::Done done;
    std::shared_ptr<const AudioClip> clip;
    bool finished = false;
};

class InlineWorker final : public ClipWorker {
public:
    void SubmitSteps(Steps steps, Done done) override {
        queue_.push_back(Entry{std::move(steps), std::move(done), nullptr, false});
    }
    void Poll() override {
        if (queue_.empty() || !queue_.front().job(queue_.front().clip))
            return;
        // The entry leaves the queue before its callback runs, so a callback that submits or asks
        // for Pending finds the queue already up to date.
        Entry e = std::move(queue_.front());
        queue_.pop_front();
        e.done(std::move(e.clip));
    }
    int Pending() const override { return static_cast<int>(queue_.size()); }

private:
    std::deque<Entry> queue_;
};

#ifdef QUADRANT_CLIP_THREAD

class ThreadWorker final : public ClipWorker {
public:
    ~ThreadWorker() override {
        {
            // Set under the lock so Run cannot test the flag and then miss the wake-up. Run looks
            // at it only between jobs, so the join lasts until every step of the current job is
            // done.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    void SubmitSteps(Steps steps, Done done) override {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(
                std::make_shared<Entry>(Entry{std::move(steps), std::move(done), nullptr, false}));
        }
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }
    void Poll() override {
        std::deque<std::shared_ptr<Entry>> ready;
        {
            const std::lock_guard lock(mutex_);
            while (!queue_.empty() && queue_.front()->finished) {
                ready.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        // Callbacks run with the mutex released, because one that submits another job would
        // otherwise lock it twice.
        for (auto& e : ready)
            e->done(std::move(e->clip));
    }
    int Pending() const override {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(queue_.size());
    }

private:
    // Works through the queue front to back; entries stay in it until Poll takes them.
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopping_)
                return;
            std::shared_ptr<Entry> next;
            // Rescanned from the front after every wake-up, which also covers spurious ones.
            for (const auto& e : queue_) {
                if (!e->finished) {
                    next = e;
                    break;
                }
            }
            if (!next) {
                wake_.wait(lock);
                continue;
            }
            lock.unlock();
            std::shared_ptr<const AudioClip> clip;
            while (!next->job(clip)) {
            }
            lock.lock();
            // Clip and flag are set under one lock, so Poll never sees a finished entry without
            // its result.
            next->clip = std::move(clip);
            next->finished = true;
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Entry>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

#endif

}  // namespace

void ClipWorker::Submit(Job job, Done done) {
    SubmitSteps(
        [job = std::move(job)](std::shared_ptr<const AudioClip>& clip) {
            // A null clip still counts as finished, so Done is called with null.
            clip = job();
            return true;
        },
        std::move(done));
}

std::unique_ptr<ClipWorker> ClipWorker::Inline() {
    return std::make_unique<InlineWorker>();
}

std::unique_ptr<ClipWorker> ClipWorker::Threaded() {
#ifdef QUADRANT_CLIP_THREAD
    return std::make_unique<ThreadWorker>();
#else
    return Inline();
#endif
}

}  // namespace engine
