/*
 * Drives coroutines through their waits. Start takes over the coroutine's handle, wraps it in an
 * entry and runs the first step; each co_await then records in the promise what it waits for and
 * since which frame. ResumeDue tests those records once per routine phase and resumes the entries
 * that are due. Stopping only marks an entry as cancelled, and Reap later frees the marked ones,
 * so entries can be cancelled from inside a running routine.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

void MarkSuspended(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.waitKind = kind;
    p.suspendFrame = p.engine ? p.engine->GetTime().FrameCount() : 0;
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    MarkSuspended(h, WaitKind::NextFrame);
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    MarkSuspended(h, WaitKind::GameSeconds);
    auto& p = h.promise();
    // Stored as a point in time, not a countdown: Seconds{0.5f} at game time 12.0 is due in the
    // first routine phase at 12.5 or later.
    p.waitUntil = (p.engine ? p.engine->GetTime().GameTime() : 0.0) + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    MarkSuspended(h, WaitKind::RealSeconds);
    auto& p = h.promise();
    p.waitUntil = (p.engine ? p.engine->GetTime().UnscaledTime() : 0.0) + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    MarkSuspended(h, WaitKind::Until);
    // Copied into the promise, where Due can call it each frame.
    h.promise().predicate = predicate;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->handle)
            e->handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    // A switched-off or dying owner cannot run routines.
    if (!owner.GetObject().ActiveInHierarchy() || owner.IsDestroyRequested()) {
        // Release gave up the Routine's ownership, so the unused frame must be destroyed by hand.
        h.destroy();
        return {};
    }
    // Must be set before the first step, because the first co_await reads the clock through it.
    h.promise().engine = &engine_;
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->handle = h;
    entry->owner = &owner;
    entry->ownerLife = owner.Life();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Copied out now, since a routine that ends in its first step is freed by Reap before the
    // return.
    const RoutineId id{e.id};
    RunStep(e);  // runs at once up to its first wait
    Reap();
    return id;
}

void RoutineScheduler::RunStep(Entry& e) {
    e.running = true;
    ++depth_;
    try {
        e.handle.resume();
    } catch (...) {
        // The depth must drop here too, or Reap would never free anything again. The routine
        // cannot be resumed after an exception, so it is cancelled before the caller gets the
        // exception.
        --depth_;
        e.running = false;
        e.cancelled = true;
        throw;
    }
    --depth_;
    e.running = false;
    if (e.handle.done())
        e.cancelled = true;
}

bool RoutineScheduler::Due(const Entry& e) const {
    const auto& p = e.handle.promise();
    const Time& t = engine_.GetTime();
    // A routine suspended in frame 10 is due in frame 11 at the earliest, even with Seconds{0} or
    // a predicate that already holds.
    if (t.FrameCount() <= p.suspendFrame)
        return false;
    switch (p.waitKind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return t.GameTime() >= p.waitUntil;
        case WaitKind::RealSeconds:
            return t.UnscaledTime() >= p.waitUntil;
        case WaitKind::Until:
            // An empty predicate counts as fulfilled.
            return !p.predicate || p.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this phase already ran their first step.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        // Entries are held by pointer, so this reference survives a step that starts routines and
        // makes the vector grow.
        Entry& e = *entries_[i];
        if (e.cancelled)
            continue;
        // The life token is checked first because owner is a raw pointer that may no longer be
        // valid.
        const auto life = e.ownerLife.lock();
        if (!life || !life->alive || !e.owner->GetObject().ActiveInHierarchy() ||
            e.owner->IsDestroyRequested() || e.owner->GetObject().IsDestroyRequested()) {
            // Switching an object off ends its routines for good; switching it on again does not
            // resume them.
            e.cancelled = true;
            continue;
        }
        if (Due(e))
            RunStep(e);
    }
    Reap();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        // Ids start at 1, so an empty RoutineId matches nothing.
        if (e->id == id.id)
            e->cancelled = true;
    }
    Reap();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner)
            e->cancelled = true;
    }
    Reap();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        e->cancelled = true;
    Reap();
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    // Cancelled entries may still be waiting for Reap and are left out.
    for (const auto& e : entries_)
        n += e->cancelled ? 0 : 1;
    return n;
}

// A routine is freed only when no routine is running, so a routine that stops itself
// (or switches off its own object) is never destroyed under its own feet.
void RoutineScheduler::Reap() {
    if (depth_ > 0)
        return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->cancelled || e->running)
            return false;
        e->handle.destroy();
        return true;
    });
}

}  // namespace engine
