/*
 * Recycles instances through a list of slots, each pairing a reference with an in-use flag and a
 * take counter. Get prefers an idle slot and instantiates only when none is usable; Return
 * switches the instance off and frees its slot. Instances can be destroyed behind the pool's back,
 * so Get and ReturnAll prune dead references before dereferencing slots, and the counting methods
 * test each one.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

namespace engine {

void ObjectPool::Prune() {
    std::erase_if(slots_, [](const Slot& s) { return !s.object; });
}

ObjectPool::Slot* ObjectPool::SlotOf(const Object& o) {
    for (auto& s : slots_) {
        if (s.object.Get() == &o)
            return &s;
    }
    return nullptr;
}

Object& ObjectPool::Get(const glm::vec3& position, const glm::quat& rotation) {
    Prune();
    for (auto& s : slots_) {
        // An instance awaiting destruction still has a live reference, but handing it out would
        // give the caller an object about to vanish.
        if (s.inUse || s.object->IsDestroyRequested())
            continue;
        s.inUse = true;
        ++s.generation;
        Transform& t = s.object->GetTransform();
        t.SetPosition(position);
        t.SetRotation(rotation);
        s.object->SetActive(true);
        return *s.object;
    }
    Object& o = engine_.Instantiate(template_, position, rotation);
    slots_.push_back(Slot{Ref<Object>(o), true, 1});
    return o;
}

void ObjectPool::Return(Object& instance) {
    Slot* s = SlotOf(instance);
    if (!s)
        return;  // not one of ours
    s->inUse = false;
    instance.SetActive(false);
}

void ObjectPool::Return(Object& instance, float delay) {
    Slot* s = SlotOf(instance);
    if (!s)
        return;
    if (delay <= 0.0f) {
        Return(instance);
        return;
    }
    Ref<Object> ref(instance);
    // Remembers which take this timer belongs to. If the instance is taken at generation 3,
    // returned early and taken again at 4, the old timer finds 3 != 4 and leaves the new user
    // alone.
    const std::uint64_t generation = s->generation;
    std::weak_ptr<bool> alive = alive_;
    engine_.Invoke(delay, [this, alive, ref, generation] {
        // alive expires with the pool, so it must be tested before anything reached through
        // `this`.
        if (alive.expired() || !ref)
            return;
        Slot* slot = SlotOf(*ref);
        if (slot && slot->inUse && slot->generation == generation)
            Return(*ref);
    });
}

void ObjectPool::ReturnAll() {
    Prune();
    for (auto& s : slots_) {
        if (s.inUse)
            Return(*s.object);
    }
}

void ObjectPool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        Object& o = engine_.Instantiate(template_);
        o.SetActive(false);
        // Starts at generation 0 because no one has taken it; the first Get raises it to 1, the
        // value a freshly made instance starts with.
        slots_.push_back(Slot{Ref<Object>(o), false, 0});
    }
}

int ObjectPool::ActiveCount() const {
    int n = 0;
    for (const auto& s : slots_)
        n += (s.object && s.inUse) ? 1 : 0;
    return n;
}

int ObjectPool::InactiveCount() const {
    int n = 0;
    for (const auto& s : slots_)
        n += (s.object && !s.inUse) ? 1 : 0;
    return n;
}

std::vector<Object*> ObjectPool::Active() const {
    std::vector<Object*> out;
    for (const auto& s : slots_) {
        if (s.object && s.inUse)
            out.push_back(s.object.Get());
    }
    return out;
}

}  // namespace engine
