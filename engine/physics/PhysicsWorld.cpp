#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/physics/BroadPhase.h"

namespace engine {

namespace {

using Id = BroadPhase::Id;

// About an enemy across; the tower's detector volumes span a few cells.
constexpr float kCellSize = 4.0f;

// A collider whose object or self is being destroyed takes part in nothing more, even
// before the end of the frame takes it out.
bool Live(const Collider& c) {
    return !c.IsDestroyRequested() && !c.GetObject().IsDestroyRequested();
}

bool Accepts(const Collider& c, LayerMask mask, bool includeTriggers) {
    return Live(c) && (LayerBit(c.Layer()) & mask) != 0 && (includeTriggers || !c.isTrigger);
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        Id id = 0;
        Collider* collider = nullptr;  // null: removed, waiting to be compacted away
        Shape shape;
        Aabb bounds;
        bool trigger = false;  // as of the last refresh
        bool dormant = false;  // being destroyed: out of the broad phase, waiting for OnDisable
    };
    // Two registration ids, lo < hi.
    struct Pair {
        Id lo = 0;
        Id hi = 0;
        friend bool operator==(const Pair&, const Pair&) = default;
        friend bool operator<(const Pair& a, const Pair& b) {
            return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
        }
    };

    BroadPhase broad{kCellSize};
    // Ascending id: ids only grow, so appending keeps the order that makes every pass
    // and every notice list repeatable.
    std::vector<Entry> entries;
    std::vector<Pair> pairs;  // overlapping at the last Step, sorted
    Id nextId = 1;
    std::size_t removed = 0;  // entries with no collider
    bool stepping = false;
    // Scratch, kept to avoid allocating every frame.
    std::vector<Pair> current;
    std::vector<Pair> entered;
    std::vector<Pair> exited;
    std::vector<Id> found;
    std::vector<Id> queryFound;

    Entry* Find(Id id) {
        const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                         [](const Entry& e, Id value) { return e.id < value; });
        return it != entries.end() && it->id == id && it->collider ? &*it : nullptr;
    }

    // Find for ids that come in ascending order: gallops on from where the last one was,
    // which beats a fresh binary search when a trigger touches most of the arena.
    Entry* FindFrom(std::size_t& cursor, Id id) {
        std::size_t step = 1;
        std::size_t hi = cursor;
        while (hi < entries.size() && entries[hi].id < id) {
            cursor = hi + 1;
            hi += step;
            step *= 2;
        }
        hi = std::min(hi + 1, entries.size());
        const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(cursor);
        const auto it = std::lower_bound(begin, entries.begin() + static_cast<std::ptrdiff_t>(hi),
                                         id, [](const Entry& e, Id value) { return e.id < value; });
        cursor = static_cast<std::size_t>(it - entries.begin());
        return it != entries.end() && it->id == id && it->collider ? &*it : nullptr;
    }

    void DropPairs(Id id) {
        std::erase_if(pairs, [id](const Pair& p) { return p.lo == id || p.hi == id; });
    }

    void Refresh(Entry& e) {
        e.trigger = e.collider->isTrigger;
        e.shape = e.collider->WorldShape();
        e.bounds = Bounds(e.shape);
        broad.Update(e.id, e.bounds);
    }

    // Removal only marks the entry, so that a scene full of colliders going away at once
    // does not shift the list once per collider.
    void Compact() {
        if (removed > 0) {
            std::erase_if(entries, [](const Entry& e) { return e.collider == nullptr; });
            removed = 0;
        }
    }

    void RefreshAll() {
        Compact();
        for (Entry& e : entries) {
            if (e.dormant) {
                continue;
            }
            if (!Live(*e.collider)) {
                e.dormant = true;
                broad.Remove(e.id);
                DropPairs(e.id);
                continue;
            }
            Refresh(e);
        }
    }

    // Every trigger against what its box touches, exactly. Two triggers are tested once,
    // from the one registered first.
    void CollectPairs() {
        current.clear();
        for (const Entry& t : entries) {
            if (!t.trigger || t.dormant) {
                continue;
            }
            broad.QueryOverlaps(t.bounds, found);  // ascending
            std::size_t cursor = 0;
            for (const Id id : found) {
                const Entry* o = FindFrom(cursor, id);
                if (!o || o == &t || (o->trigger && o->id < t.id) ||
                    &o->collider->GetObject() == &t.collider->GetObject() ||
                    !Overlaps(t.shape, o->shape)) {
                    continue;
                }
                current.push_back({std::min(t.id, id), std::max(t.id, id)});
            }
        }
        std::sort(current.begin(), current.end());
    }

    bool StillPaired(const Pair& p) const {
        return std::binary_search(pairs.begin(), pairs.end(), p);
    }

    bool BothLive(const Pair& p) {
        const Entry* a = Find(p.lo);
        const Entry* b = Find(p.hi);
        return a && b && !a->dormant && !b->dormant && Live(*a->collider) && Live(*b->collider);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>()) {}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    if (PhysicsWorld* world = Find(engine)) {
        return *world;
    }
    PhysicsWorld& world =
        engine.AddService(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(engine)));
    engine.AddPhaseHook(FramePhase::Physics, [&world] { world.Step(); });
    return world;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.physicsId_ != 0) {
        return;
    }
    Impl::Entry e;
    e.id = impl_->nextId++;
    e.collider = &c;
    impl_->Refresh(e);
    c.physicsId_ = e.id;
    impl_->entries.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider& c) {
    const Id id = c.physicsId_;
    if (id == 0) {
        return;
    }
    c.physicsId_ = 0;
    Impl& m = *impl_;
    if (Impl::Entry* e = m.Find(id)) {
        e->collider = nullptr;
        ++m.removed;
    }
    m.broad.Remove(id);
    m.DropPairs(id);
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->entries.size() - impl_->removed;
}

void PhysicsWorld::SyncTransforms() {
    impl_->RefreshAll();
}

void PhysicsWorld::Step() {
    Impl& m = *impl_;
    if (m.stepping) {
        return;  // a notice handler stepping the world again
    }
    m.stepping = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m.stepping};
    m.RefreshAll();
    m.CollectPairs();
    m.entered.clear();
    m.exited.clear();
    std::set_difference(m.current.begin(), m.current.end(), m.pairs.begin(), m.pairs.end(),
                        std::back_inserter(m.entered));
    std::set_difference(m.pairs.begin(), m.pairs.end(), m.current.begin(), m.current.end(),
                        std::back_inserter(m.exited));
    m.pairs.swap(m.current);

    // Handlers run game code that may switch objects off, destroy them or add colliders,
    // so each notice re-checks its pair: one whose collider left meanwhile is dropped.
    // Ended pairs are told first, so a thing crossing from one volume into the next
    // leaves the first before it enters the second.
    const auto tell = [&](const Impl::Pair& p, bool enter) {
        const auto valid = [&] { return m.BothLive(p) && (!enter || m.StillPaired(p)); };
        if (!valid()) {
            return;
        }
        const Impl::Entry* lo = m.Find(p.lo);
        const Impl::Entry* hi = m.Find(p.hi);
        const bool loFirst = lo->trigger || !hi->trigger;
        Object& first = (loFirst ? lo : hi)->collider->GetObject();
        Object& second = (loFirst ? hi : lo)->collider->GetObject();
        const auto send = [&](Object& target, Object& other) {
            if (enter) {
                engine_.SendTriggerEnter(target, other);
            } else {
                engine_.SendTriggerExit(target, other);
            }
        };
        send(first, second);
        if (valid()) {
            send(second, first);
        }
    };
    // Nothing a handler can call touches these two lists (a nested Step returns at once).
    for (const Impl::Pair& p : m.exited) {
        tell(p, false);
    }
    for (const Impl::Pair& p : m.entered) {
        tell(p, true);
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, LayerMask mask, bool hitTriggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !std::isfinite(length)) {
        return false;
    }
    const Ray ray{origin, direction / length};
    Impl& m = *impl_;
    const Impl::Entry* best = nullptr;
    RayHit bestHit;
    m.broad.QueryRay(ray, maxDistance, [&](Id id, float limit) {
        const Impl::Entry* e = m.Find(id);
        if (!e || !Accepts(*e->collider, mask, hitTriggers)) {
            return limit;
        }
        const std::optional<RayHit> h = engine::Raycast(ray, limit, e->shape);
        if (!h) {
            return limit;
        }
        // Equal distances go to the first registered, whatever order the grid gave.
        if (!best || h->distance < bestHit.distance ||
            (h->distance == bestHit.distance && id < best->id)) {
            best = e;
            bestHit = *h;
        }
        return h->distance;
    });
    if (!best) {
        return false;
    }
    hit.object = &best->collider->GetObject();
    hit.collider = best->collider;
    hit.point = bestHit.point;
    hit.normal = bestHit.normal;
    hit.distance = bestHit.distance;
    return true;
}

void PhysicsWorld::OverlapShape(const Shape& shape, std::vector<Collider*>& out, LayerMask mask,
                                bool includeTriggers) {
    out.clear();
    Impl& m = *impl_;
    m.broad.QueryOverlaps(Bounds(shape), m.queryFound);
    for (const Id id : m.queryFound) {
        const Impl::Entry* e = m.Find(id);
        if (e && Accepts(*e->collider, mask, includeTriggers) && Overlaps(shape, e->shape)) {
            out.push_back(e->collider);
        }
    }
}

}  // namespace engine
