#pragma once
// Multicast notifications. Listeners are called synchronously in the order they
// subscribed. Subscribing or unsubscribing during a call is safe: a listener removed
// during a call is not called afterwards, one added during a call is first called by
// the next raise. A subscription may be owned by an object or component; it then ends
// when its owner is destroyed, so a notification that outlives a scene reaches only
// live subscribers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }

    // Ends when `owner` (anything with Life(): an Object or Component) is destroyed.
    template <class Owner>
    Subscription Subscribe(Owner& owner, Handler handler) {
        return Add(std::move(handler), owner.Life());
    }

    void Unsubscribe(Subscription sub) {
        for (auto& slot : slots_) {
            if (slot->id == sub.id)
                slot->removed = true;
        }
        Compact();
    }

    // Removes every subscription owned by `owner`.
    template <class Owner>
    void UnsubscribeOwner(Owner& owner) {
        const auto& life = owner.Life();
        for (auto& slot : slots_) {
            if (slot->owner.lock() == life)
                slot->removed = true;
        }
        Compact();
    }

    void Clear() {
        for (auto& slot : slots_)
            slot->removed = true;
        Compact();
    }

    // Live subscriptions only (owners that were destroyed do not count).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& slot : slots_)
            n += Live(*slot) ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t n = slots_.size();  // listeners added during the call wait
        for (std::size_t i = 0; i < n && i < slots_.size(); ++i) {
            auto slot = slots_[i];  // keeps the handler alive while it runs
            if (Live(*slot))
                slot->handler(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        std::uint64_t id = 0;
        Handler handler;
        bool owned = false;
        std::weak_ptr<LifeToken> owner;
        bool removed = false;
    };

    static bool Live(const Slot& s) {
        if (s.removed)
            return false;
        if (!s.owned)
            return true;
        const auto owner = s.owner.lock();
        return owner && owner->alive;
    }

    Subscription Add(Handler handler, const std::shared_ptr<LifeToken>& owner) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++nextId_;
        slot->handler = std::move(handler);
        slot->owned = owner != nullptr;
        slot->owner = owner;
        slots_.push_back(std::move(slot));
        return Subscription{slots_.back()->id};
    }

    // Dead slots are dropped only outside a call, so indices stay valid during one.
    void Compact() {
        if (depth_ > 0)
            return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !Live(*s); });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
