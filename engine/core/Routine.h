#pragma once
// Routines that wait and resume: C++20 coroutines owned by a component.
//
//   Routine Blink(Light& l) {
//       for (;;) { l.Toggle(); co_await Seconds{0.5f}; }
//   }
//   StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait. It then resumes in the routine phase of
// a later frame, never in the frame it suspended in. It ends when its body returns,
// when it is stopped, or when its owner's object is destroyed or switched off.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Engine;

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::NextFrame;
        double waitUntil = 0.0;
        std::function<bool()> predicate;
        std::int64_t suspendFrame = 0;
        Engine* engine = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Game seconds: follow the time scale (a paused game never resumes these).
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Real seconds: ignore the time scale.
struct RealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Resumes in the first routine phase where `predicate` holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs every routine of an engine. Owned by the engine. Routines are listed in start
// order and, for stopping, by owner, so that switching off or destroying a component
// costs as much as its own routines.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    // The routine phase of a frame.
    void ResumeDue();
    // Routines that have not ended.
    std::size_t Count() const { return live_; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;  // null once freed
        const Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerLife;
        bool running = false;
        bool cancelled = false;
    };
    void RunStep(Entry& e);
    bool Due(const Entry& e) const;
    void Cancel(Entry& e);
    void Reap(const std::vector<Entry*>* justCancelled = nullptr);
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;  // start order, so ascending id
    // The routines of each owner that have not ended, in start order.
    std::unordered_map<const Component*, std::vector<Entry*>> byOwner_;
    std::uint64_t nextId_ = 0;
    std::size_t live_ = 0;     // not cancelled
    std::size_t unfreed_ = 0;  // cancelled, frame not yet destroyed
    std::size_t freed_ = 0;    // frame destroyed, entry not yet dropped from entries_
    int depth_ = 0;
};

}  // namespace engine
