#pragma once
// The answer of an outside service's asynchronous call: done once, with a value. Copies
// share one answer. Whoever completes it may do so from another thread (a real SDK's
// worker); continuations run on the completing thread, so they must do no more than
// hand the value on. The local backends complete on the main thread, a frame later.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quadrant {

template <class T>
class ServiceTask {
public:
    using Continuation = std::function<void(const T&)>;

    ServiceTask() : state_(std::make_shared<State>()) {}

    bool IsDone() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->done;
    }
    // The value once done; a default value before.
    T Result() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->value;
    }
    // The first call completes the task and runs the continuations; later calls are
    // ignored.
    void Complete(T value) {
        std::vector<Continuation> then;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->done)
                return;
            state_->done = true;
            state_->value = std::move(value);
            then.swap(state_->then);
        }
        for (const Continuation& c : then)
            c(state_->value);
    }
    // Runs `then` with the value when the task completes, or at once when it is done.
    void ContinueWith(Continuation then) {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (!state_->done) {
                state_->then.push_back(std::move(then));
                return;
            }
        }
        then(state_->value);
    }

private:
    struct State {
        mutable std::mutex mutex;
        bool done = false;
        T value{};
        std::vector<Continuation> then;
    };
    std::shared_ptr<State> state_;
};

}  // namespace quadrant
