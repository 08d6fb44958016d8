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
        h.destroy();
        return {};
    }
    h.promise().engine = &engine_;
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->handle = h;
    entry->owner = &owner;
    entry->ownerLife = owner.Life();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    byOwner_[&owner].push_back(&e);
    ++live_;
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
        --depth_;
        e.running = false;
        Cancel(e);
        throw;
    }
    --depth_;
    e.running = false;
    if (e.handle.done())
        Cancel(e);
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
        Entry& e = *entries_[i];
        if (e.cancelled)
            continue;
        const auto life = e.ownerLife.lock();
        if (!life || !life->alive || !e.owner->GetObject().ActiveInHierarchy() ||
            e.owner->IsDestroyRequested() || e.owner->GetObject().IsDestroyRequested()) {
            Cancel(e);
            continue;
        }
        if (Due(e))
            RunStep(e);
    }
    Reap();
    if (depth_ == 0 && freed_ > 0)
        Compact();
}

void RoutineScheduler::Cancel(Entry& e) {
    if (e.cancelled)
        return;
    e.cancelled = true;
    --live_;
    ++unfreed_;
    const auto found = byOwner_.find(e.owner);
    if (found == byOwner_.end())
        return;
    auto& list = found->second;
    list.erase(std::find(list.begin(), list.end(), &e));
    if (list.empty())
        byOwner_.erase(found);
}

void RoutineScheduler::Stop(RoutineId id) {
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), id.id,
        [](const std::unique_ptr<Entry>& e, std::uint64_t value) { return e->id < value; });
    if (at != entries_.end() && (*at)->id == id.id)
        Cancel(**at);
    Reap();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    const auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) {
        Reap();
        return;
    }
    const std::vector<Entry*> stopping = std::move(found->second);
    byOwner_.erase(found);
    for (Entry* e : stopping) {
        e->cancelled = true;
        --live_;
        ++unfreed_;
    }
    Reap(&stopping);
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        Cancel(*e);
    Reap();
}

// A routine is freed only when no routine is running, so a routine that stops itself
// (or switches off its own object) is never destroyed under its own feet. Routines are
// freed in start order. When the only ones waiting are those just stopped (the usual
// case) they are freed without looking at the others.
void RoutineScheduler::Reap(const std::vector<Entry*>* justCancelled) {
    if (depth_ > 0 || unfreed_ == 0)
        return;
    // A routine's frame may stop routines as it goes (its locals' destructors run game
    // code): counted as running, so that those are only marked and freed later.
    ++depth_;
    const auto free = [this](Entry& e) {
        Routine::Handle h = e.handle;
        e.handle = nullptr;
        --unfreed_;
        ++freed_;
        h.destroy();
    };
    if (justCancelled && justCancelled->size() == unfreed_) {
        for (Entry* e : *justCancelled)
            free(*e);
    } else {
        for (std::size_t i = 0; i < entries_.size() && unfreed_ > 0; ++i) {
            Entry& e = *entries_[i];
            if (e.cancelled && e.handle && !e.running)
                free(e);
        }
    }
    --depth_;
    // Dropping freed entries shifts the list; done once they are most of it, and at the
    // end of every routine phase.
    if (freed_ * 2 > entries_.size())
        Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
    freed_ = 0;
}

}  // namespace engine
