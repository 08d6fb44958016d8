#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <variant>

#include "engine/physics/BroadPhase.h"

namespace engine {

namespace {

using Id = BroadPhase::Id;

// About an enemy across; the tower's detector volumes span a few cells.
constexpr float kCellSize = 4.0f;
// Layers 0-31 have a bucket each; colliders on any other layer (which no mask selects)
// share the last one, as they still take part in triggers.
constexpr int kLayerBuckets = 32;
constexpr int kNoLayerBucket = kLayerBuckets;
// Up to this many colliders are tested one by one rather than through a grid.
constexpr std::size_t kDirectTests = 8;
// How far inside its clearance (see Impl::Clearance) a sphere must stay, per unit of the
// coordinates involved: far more than the rounding of the overlap tests, so that a test
// the clearance skips would have given the same answer in floats as in exact arithmetic.
constexpr float kClearanceTolerance = 1e-4f;

// A collider whose object or self is being destroyed takes part in nothing more, even
// before the end of the frame takes it out.
bool Live(const Collider& c) {
    return !c.IsDestroyRequested() && !c.GetObject().IsDestroyRequested();
}

float MaxAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The ids one collider overlaps, ascending, without duplicates. A moving collider touches
// only a few, which live inline; a trigger holding a crowd spills to the heap.
class IdSet {
public:
    const Id* begin() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
    const Id* end() const { return begin() + size_; }
    bool Contains(Id id) const { return std::binary_search(begin(), end(), id); }

    void Insert(Id id) {
        if (Contains(id)) {
            return;
        }
        if (size_ < kInline) {
            Id* at = std::upper_bound(inline_.data(), inline_.data() + size_, id);
            std::copy_backward(at, inline_.data() + size_, inline_.data() + size_ + 1);
            *at = id;
        } else {
            if (size_ == kInline) {
                heap_.assign(inline_.begin(), inline_.end());
            }
            heap_.insert(std::upper_bound(heap_.begin(), heap_.end(), id), id);
        }
        ++size_;
    }

    void Erase(Id id) {
        if (!Contains(id)) {
            return;
        }
        if (size_ <= kInline) {
            Id* at = std::lower_bound(inline_.data(), inline_.data() + size_, id);
            std::copy(at + 1, inline_.data() + size_, at);
        } else {
            heap_.erase(std::lower_bound(heap_.begin(), heap_.end(), id));
            if (size_ - 1 == kInline) {
                std::copy(heap_.begin(), heap_.end(), inline_.begin());
                heap_.clear();
            }
        }
        --size_;
    }

    void Clear() {
        size_ = 0;
        heap_.clear();
    }

private:
    static constexpr std::uint32_t kInline = 4;
    std::uint32_t size_ = 0;
    std::array<Id, kInline> inline_{};
    std::vector<Id> heap_;  // every id, while there are more than kInline
};

bool Accepts(const Collider& c, LayerMask mask, bool includeTriggers) {
    return Live(c) && (LayerBit(c.GetObject().Layer()) & mask) != 0 &&
           (includeTriggers || !c.isTrigger);
}

int BucketOf(int layer) {
    return layer >= 0 && layer < kLayerBuckets ? layer : kNoLayerBucket;
}

// A sorted list of ids, for the colliders of one bucket.
void InsertSorted(std::vector<Id>& list, Id id) {
    list.insert(std::lower_bound(list.begin(), list.end(), id), id);
}
void EraseSorted(std::vector<Id>& list, Id id) {
    const auto at = std::lower_bound(list.begin(), list.end(), id);
    if (at != list.end() && *at == id) {
        list.erase(at);
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    // For a sphere that is no trigger, tested against the triggers one by one: every
    // trigger's verdict (overlapping or not) stands while the sphere keeps its radius,
    // the triggers stay as they were (`epoch`) and its centre stays closer than
    // `distance` to `anchor`. A moving sphere then skips the tests until it has gone
    // that far. distance2 0: nothing known.
    struct Clearance {
        glm::vec3 anchor{0.0f};
        float radius = 0.0f;
        float distance2 = 0.0f;
        std::uint64_t epoch = 0;
    };
    struct Entry {
        Id id = 0;
        Collider* collider = nullptr;  // null: removed, waiting to be compacted away
        Shape shape;
        Aabb bounds;
        Collider::Settings settings;
        std::uint64_t seen = 0;         // transform change counter when the shape was taken
        int bucket = -1;                // the layer bucket it is listed in; -1: none (dormant)
        BroadPhase::Handle handle = 0;  // in its bucket's broad phase
        bool trigger = false;           // as of the last refresh
        bool dormant = false;  // being destroyed: out of the broad phase, waiting for OnDisable
        IdSet partners;        // the colliders it overlapped at the last trigger pass
        Clearance clearance;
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
    // The colliders on one layer: a grid for crowds, the sorted ids for a few.
    struct Bucket {
        BroadPhase broad{kCellSize};
        std::vector<Id> ids;
    };
    // A copy of what the trigger pass needs of a trigger, so that a moved collider tests
    // the triggers without looking them up.
    struct TriggerBounds {
        Id id = 0;
        Aabb bounds;
        Shape shape;
        const Object* object = nullptr;
    };
    // What happened to a collider since the last trigger pass.
    enum Change : std::uint8_t { kSame = 0, kMoved = 1, kGone = 2 };

    std::array<Bucket, kLayerBuckets + 1> buckets;
    // The triggers, in the same two forms: a moved collider looks for the triggers it
    // touches here.
    BroadPhase triggerBroad{kCellSize};
    std::vector<TriggerBounds> triggers;  // ascending id
    // Ascending id: ids only grow, so appending keeps the order that makes every pass
    // and every notice list repeatable.
    std::vector<Entry> entries;
    // Grows whenever a trigger comes, goes or changes shape: clearances are taken against
    // the triggers of one epoch.
    std::uint64_t triggerEpoch = 0;
    std::uint64_t passEpoch = 0;  // triggerEpoch at the end of the last trigger pass
    bool triggersMoved = false;   // triggers changed in the last trigger pass
    std::size_t gone = 0;         // entries marked as gone since the last trigger pass
    // By id: one byte for every collider ever registered.
    std::vector<std::uint8_t> changes;
    std::vector<Id> changed;         // ids marked in `changes`
    std::vector<std::size_t> moved;  // entries marked as moved, ascending (see RefreshAll)
    std::uint64_t layerChanges = 0;  // Object::LayerChanges() when buckets last matched
    Id nextId = 1;
    std::size_t removed = 0;  // entries with no collider
    bool stepping = false;
    // Scratch, kept to avoid allocating every frame.
    std::vector<Id> fresh;
    std::vector<Id> before;
    std::vector<Pair> entered;
    std::vector<Pair> exited;
    std::vector<Id> candidates;
    std::vector<Id> queryFound;
    std::vector<Id> bucketFound;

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

    void Mark(Id id, Change change) {
        if (changes[id] == kSame) {
            changed.push_back(id);
        }
        changes[id] = std::max(changes[id], static_cast<std::uint8_t>(change));
        if (change == kGone) {
            ++gone;
        }
    }

    static Pair PairOf(Id a, Id b) { return {std::min(a, b), std::max(a, b)}; }

    // Ends every pair of `e` without a notice.
    void DropPairs(Entry& e) {
        for (const Id other : e.partners) {
            if (Entry* o = Find(other)) {
                o->partners.Erase(e.id);
            }
        }
        e.partners.Clear();
    }

    // --- Listing in buckets and the trigger index ------------------------------------

    void List(Entry& e) {
        e.bucket = BucketOf(e.collider->Layer());
        Bucket& b = buckets[static_cast<std::size_t>(e.bucket)];
        e.handle = b.broad.Insert(e.id, e.bounds);
        InsertSorted(b.ids, e.id);
        if (e.trigger) {
            ListTrigger(e);
        }
    }

    void Unlist(Entry& e) {
        if (e.bucket < 0) {
            return;
        }
        Bucket& b = buckets[static_cast<std::size_t>(e.bucket)];
        b.broad.Remove(e.id);
        EraseSorted(b.ids, e.id);
        e.bucket = -1;
        if (e.trigger) {
            UnlistTrigger(e);
        }
    }

    std::vector<TriggerBounds>::iterator TriggerAt(Id id) {
        return std::lower_bound(triggers.begin(), triggers.end(), id,
                                [](const TriggerBounds& t, Id value) { return t.id < value; });
    }
    void ListTrigger(const Entry& e) {
        ++triggerEpoch;
        triggerBroad.Insert(e.id, e.bounds);
        triggers.insert(TriggerAt(e.id),
                        TriggerBounds{e.id, e.bounds, e.shape, &e.collider->GetObject()});
    }
    void UnlistTrigger(const Entry& e) {
        ++triggerEpoch;
        triggerBroad.Remove(e.id);
        const auto at = TriggerAt(e.id);
        if (at != triggers.end() && at->id == e.id) {
            triggers.erase(at);
        }
    }

    // Takes the collider's shape, settings and flags afresh.
    void Take(Entry& e) {
        e.trigger = e.collider->isTrigger;
        e.settings = e.collider->CurrentSettings();
        e.seen = Transform::ChangeCounter();
        e.bounds = e.collider->TakeWorldShape(e.shape);
        e.clearance = Clearance{};
    }

    // --- Refreshing ------------------------------------------------------------------

    // Removal only marks the entry, so that a scene full of colliders going away at once
    // does not shift the list once per collider.
    void Compact() {
        if (removed > 0) {
            std::erase_if(entries, [](const Entry& e) { return e.collider == nullptr; });
            removed = 0;
        }
    }

    // A collider whose transform chain, settings, trigger flag or layer changed gets its
    // shape again; it counts as moved when the shape or the flag differs. Nothing is
    // computed for the others. Kept small, as it runs for every collider every Step; the
    // rarer cases are calls.
    void Refresh(Entry& e) {
        const Collider& c = *e.collider;
        const Object& object = c.GetObject();
        if (c.isTrigger != e.trigger || BucketOf(object.Layer()) != e.bucket) {
            Relist(e);
            return;
        }
        // The settings are compared only while the transforms stand still; a shape taken
        // for a move already used the current ones (a later check may take it once more).
        if (!object.GetTransform().ChangedSince(e.seen) && !TakeSettings(e)) {
            return;
        }
        e.seen = Transform::ChangeCounter();
        // Setting a transform to the value it has is no change, so a shape taken here has
        // almost always moved; it is not compared with the old one.
        e.bounds = c.TakeWorldShape(e.shape);
        buckets[static_cast<std::size_t>(e.bucket)].broad.Move(e.handle, e.bounds);
        if (e.trigger) {
            MoveTrigger(e);
        }
        Mark(e.id, kMoved);
    }

    // A collider whose trigger flag or layer changed is listed afresh.
    void Relist(Entry& e) {
        Unlist(e);
        Take(e);
        List(e);
        Mark(e.id, kMoved);
    }

    // Whether the settings changed, keeping the new ones.
    bool TakeSettings(Entry& e) {
        const Collider::Settings now = e.collider->CurrentSettings();
        if (now == e.settings) {
            return false;
        }
        e.settings = now;
        return true;
    }

    void MoveTrigger(const Entry& e) {
        ++triggerEpoch;
        triggerBroad.Update(e.id, e.bounds);
        TriggerBounds& t = *TriggerAt(e.id);
        t.bounds = e.bounds;
        t.shape = e.shape;
    }

    // Also lists, in `moved`, the entries whose pairs the trigger pass must find again
    // (moved now, or added or moved by SyncTransforms since the last pass).
    void RefreshAll() {
        Compact();
        moved.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (e.dormant) {
                continue;
            }
            if (!Live(*e.collider)) {
                e.dormant = true;
                Unlist(e);
                Mark(e.id, kGone);
                continue;
            }
            Refresh(e);
            if (changes[e.id] == kMoved) {
                moved.push_back(i);
            }
        }
        layerChanges = Object::LayerChanges();
    }

    // Queries read buckets by layer; an object that changed layer since the last refresh
    // is moved to its new bucket first, so that queries always go by the current layer.
    void SyncLayers() {
        if (layerChanges == Object::LayerChanges()) {
            return;
        }
        layerChanges = Object::LayerChanges();
        for (Entry& e : entries) {
            if (e.collider && !e.dormant && BucketOf(e.collider->Layer()) != e.bucket) {
                Unlist(e);
                List(e);
            }
        }
    }

    // --- Trigger pairs ---------------------------------------------------------------

    // The ids that may touch `e`, ascending: every collider for a trigger, the triggers for
    // anything else.
    void Candidates(const Entry& e) {
        candidates.clear();
        if (e.trigger) {
            for (const Bucket& b : buckets) {
                if (b.ids.empty()) {
                    continue;
                }
                b.broad.QueryOverlaps(e.bounds, bucketFound);
                candidates.insert(candidates.end(), bucketFound.begin(), bucketFound.end());
            }
            std::sort(candidates.begin(), candidates.end());
        } else {
            triggerBroad.QueryOverlaps(e.bounds, candidates);
        }
    }

    // Whether a collider that moved since the last pass, registered before `m`, has
    // settled its pair with `m` already.
    bool Settled(Id other, const Entry& m) const {
        return other < m.id && changes[other] == kMoved;
    }

    // Lists in `fresh`, ascending, what a moved collider `m` touches now, leaving out the
    // colliders that settled their pair with it.
    void CollectPartnersOf(const Entry& m) {
        fresh.clear();
        Candidates(m);
        std::size_t cursor = 0;
        for (const Id id : candidates) {
            const Entry* o = FindFrom(cursor, id);
            if (!o || o == &m || o->dormant || (!o->trigger && !m.trigger) || Settled(o->id, m) ||
                &o->collider->GetObject() == &m.collider->GetObject()) {
                continue;
            }
            // The trigger first, the first registered of two triggers.
            const bool mFirst = m.trigger && (!o->trigger || m.id < o->id);
            const bool touching =
                mFirst ? Overlaps(m.shape, o->shape) : Overlaps(o->shape, m.shape);
            if (touching) {
                fresh.push_back(o->id);
            }
        }
    }

    // CollectPartnersOf for a collider that is not a trigger, when there are few
    // triggers: straight from the copies in `triggers`.
    void CollectTriggersOf(const Entry& m) {
        fresh.clear();
        const Object* object = &m.collider->GetObject();
        for (const TriggerBounds& t : triggers) {
            if (!Overlaps(t.bounds, m.bounds) || t.object == object || Settled(t.id, m) ||
                !Overlaps(t.shape, m.shape)) {
                continue;
            }
            fresh.push_back(t.id);
        }
    }

    // Whether a sphere is still within the clearance it took against the triggers.
    bool StillClear(const Entry& m) const {
        const Clearance& c = m.clearance;
        const Sphere* sphere = std::get_if<Sphere>(&m.shape);
        if (!sphere || c.epoch != triggerEpoch || c.radius != sphere->radius) {
            return false;
        }
        const glm::vec3 d = sphere->center - c.anchor;
        return glm::dot(d, d) < c.distance2;
    }

    // Takes a sphere's clearance against the triggers, where it is now: the least
    // distance its centre can go before some trigger's verdict could change, less a
    // tolerance for rounding.
    void TakeClearance(Entry& m) {
        m.clearance = Clearance{};
        const Sphere* sphere = std::get_if<Sphere>(&m.shape);
        if (!sphere) {
            return;
        }
        const Object* object = &m.collider->GetObject();
        const float own = MaxAbs(sphere->center) + std::abs(sphere->radius);
        float reach = std::numeric_limits<float>::infinity();
        for (const TriggerBounds& t : triggers) {
            if (t.object == object) {
                continue;  // never a pair
            }
            const float scale = std::max({own, MaxAbs(t.bounds.min), MaxAbs(t.bounds.max)});
            const float gap = std::abs(SignedDistance(sphere->center, t.shape) - sphere->radius);
            const float limit = gap - kClearanceTolerance * (1.0f + scale);
            if (!(limit >= reach)) {
                reach = limit;  // NaN too, which leaves no clearance
            }
        }
        if (reach > 0.0f) {  // and not NaN
            m.clearance = {sphere->center, sphere->radius, reach * reach, triggerEpoch};
        }
    }

    void Join(Entry& m, Id other) {
        m.partners.Insert(other);
        if (Entry* o = Find(other)) {
            o->partners.Insert(m.id);
        }
        entered.push_back(PairOf(m.id, other));
    }
    void Part(Entry& m, Id other) {
        m.partners.Erase(other);
        if (Entry* o = Find(other)) {
            o->partners.Erase(m.id);
        }
        exited.push_back(PairOf(m.id, other));
    }

    // Finds the pairs of a moved collider again and lists what started and what ended.
    // (A sphere still within its clearance has been let through before the call.)
    void UpdatePairsOf(Entry& m) {
        if (!m.trigger && triggers.size() <= kDirectTests) {
            CollectTriggersOf(m);
            // Triggers that changed in this pass and the last (a turning tower) are likely
            // to change again in the next: a clearance would not last, so it waits until
            // they rest.
            if (triggersMoved && triggerEpoch != passEpoch) {
                m.clearance = Clearance{};
            } else {
                TakeClearance(m);
            }
        } else {
            CollectPartnersOf(m);
        }
        // Its pairs with the colliders that settled them are not m's to change.
        before.clear();
        for (const Id id : m.partners) {
            if (!Settled(id, m)) {
                before.push_back(id);
            }
        }
        auto was = before.begin();
        auto now = fresh.begin();
        while (was != before.end() || now != fresh.end()) {
            if (now == fresh.end() || (was != before.end() && *was < *now)) {
                Part(m, *was++);
            } else if (was == before.end() || *now < *was) {
                Join(m, *now++);
            } else {
                ++was;
                ++now;
            }
        }
    }

    // The trigger pass: pairs of colliders that went end without a notice, those of the
    // ones that moved are found again; what started and ended goes, sorted, into
    // `entered` and `exited`.
    void UpdatePairs() {
        entered.clear();
        exited.clear();
        if (gone > 0) {
            for (const Id id : changed) {
                Entry* e = changes[id] == kGone ? Find(id) : nullptr;
                if (e) {
                    DropPairs(*e);
                }
            }
            gone = 0;
        }
        const bool direct = triggers.size() <= kDirectTests;
        for (const std::size_t i : moved) {
            Entry& m = entries[i];
            if (direct && !m.trigger && StillClear(m)) {
                continue;
            }
            UpdatePairsOf(m);
        }
        for (const Id id : changed) {
            changes[id] = kSame;
        }
        changed.clear();
        moved.clear();
        triggersMoved = triggerEpoch != passEpoch;
        passEpoch = triggerEpoch;
        std::sort(entered.begin(), entered.end());
        std::sort(exited.begin(), exited.end());
    }

    bool StillPaired(const Pair& p) {
        const Entry* lo = Find(p.lo);
        return lo && lo->partners.Contains(p.hi);
    }

    bool BothLive(const Pair& p) {
        const Entry* a = Find(p.lo);
        const Entry* b = Find(p.hi);
        return a && b && !a->dormant && !b->dormant && Live(*a->collider) && Live(*b->collider);
    }

    // --- Queries ---------------------------------------------------------------------

    // The buckets a mask selects that hold anything, and how many colliders they hold.
    template <class F>
    std::size_t ForEachBucket(LayerMask mask, F&& f) {
        std::size_t count = 0;
        for (int layer = 0; layer < kLayerBuckets; ++layer) {
            Bucket& b = buckets[static_cast<std::size_t>(layer)];
            if ((mask & LayerBit(layer)) != 0 && !b.ids.empty()) {
                count += b.ids.size();
                f(b);
            }
        }
        return count;
    }
    std::size_t CountSelected(LayerMask mask) {
        return ForEachBucket(mask, [](Bucket&) {});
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
    Impl& m = *impl_;
    Impl::Entry e;
    e.id = m.nextId++;
    e.collider = &c;
    m.Take(e);
    m.List(e);
    c.physicsId_ = e.id;
    m.entries.push_back(std::move(e));
    m.changes.resize(m.nextId, Impl::kSame);
    m.Mark(c.physicsId_, Impl::kMoved);  // its pairs are found in the next Step
}

void PhysicsWorld::Remove(Collider& c) {
    const Id id = c.physicsId_;
    if (id == 0) {
        return;
    }
    c.physicsId_ = 0;
    Impl& m = *impl_;
    if (Impl::Entry* e = m.Find(id)) {
        m.Unlist(*e);
        m.DropPairs(*e);
        e->collider = nullptr;
        ++m.removed;
    }
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->entries.size() - impl_->removed;
}

void PhysicsWorld::SyncTransforms() {
    impl_->RefreshAll();  // what moved keeps its mark: the next Step finds its pairs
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
    m.UpdatePairs();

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
    m.SyncLayers();
    const Impl::Entry* best = nullptr;
    RayHit bestHit;
    // The exact test of one candidate; returns the new limit.
    const auto test = [&](const Impl::Entry* e, float limit) {
        if (!e || !Accepts(*e->collider, mask, hitTriggers)) {
            return limit;
        }
        const std::optional<RayHit> h = engine::Raycast(ray, limit, e->shape);
        if (!h) {
            return limit;
        }
        // Equal distances go to the first registered, whatever order they came in.
        if (!best || h->distance < bestHit.distance ||
            (h->distance == bestHit.distance && e->id < best->id)) {
            best = e;
            bestHit = *h;
        }
        return h->distance;
    };
    const auto limit = [&] { return best ? bestHit.distance : maxDistance; };
    // A mask that selects only a few colliders tests them one by one; otherwise each
    // selected layer's grid is walked in turn, each walk stopping at the best hit so far.
    // Layers the mask leaves out are never looked at.
    if (m.CountSelected(mask) <= kDirectTests) {
        m.ForEachBucket(mask, [&](Impl::Bucket& b) {
            for (const Id id : b.ids) {
                test(m.Find(id), limit());
            }
        });
    } else {
        m.ForEachBucket(mask, [&](Impl::Bucket& b) {
            b.broad.QueryRay(ray, limit(),
                             [&](Id id, float bound) { return test(m.Find(id), bound); });
        });
    }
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
    m.SyncLayers();
    const Aabb bounds = Bounds(shape);
    m.queryFound.clear();
    if (m.CountSelected(mask) <= kDirectTests) {
        m.ForEachBucket(mask, [&](Impl::Bucket& b) {
            m.queryFound.insert(m.queryFound.end(), b.ids.begin(), b.ids.end());
        });
    } else {
        m.ForEachBucket(mask, [&](Impl::Bucket& b) {
            b.broad.QueryOverlaps(bounds, m.bucketFound);
            m.queryFound.insert(m.queryFound.end(), m.bucketFound.begin(), m.bucketFound.end());
        });
    }
    std::sort(m.queryFound.begin(), m.queryFound.end());
    std::size_t cursor = 0;
    for (const Id id : m.queryFound) {
        const Impl::Entry* e = m.FindFrom(cursor, id);
        if (e && Overlaps(bounds, e->bounds) && Accepts(*e->collider, mask, includeTriggers) &&
            Overlaps(shape, e->shape)) {
            out.push_back(e->collider);
        }
    }
}

}  // namespace engine
