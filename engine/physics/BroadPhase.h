#pragma once
// The broad phase: a sparse uniform grid of axis-aligned boxes keyed by the caller's ids.
// It only narrows the search; callers run the exact tests of Geometry.h on what it finds.
//
// Each box is listed in every grid cell it touches. Moving a box within the same cells
// costs a lookup (none by handle) and a copy, so a thousand enemies walking every frame
// stay cheap. Boxes that would touch too many cells (a floor, a huge volume) or lie
// absurdly far out are kept in a separate list that every query checks directly.
//
// Results never depend on hash-table order: overlap queries and pairs come out sorted by
// id, ray candidates in order along the ray.
//
// Not thread-safe, queries included (they share scratch space), and a visitor must not
// change or query the broad phase it is visiting.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

class BroadPhase {
public:
    using Id = std::uint32_t;
    // Called with a candidate whose box the ray reaches within the current limit, and that
    // limit. Returns the new limit: the distance of an exact hit on the candidate to skip
    // everything beyond it, the limit it got to carry on, or a negative number to stop.
    using RayVisitor = std::function<float(Id id, float limit)>;
    using PairVisitor = std::function<void(Id a, Id b)>;
    // Names an item from Insert until it is removed; moving an item by its handle skips
    // looking its id up, for callers that move the same items every frame.
    using Handle = std::uint32_t;

    // cellSize: a bit larger than a typical moving collider keeps most boxes in 1-8 cells.
    explicit BroadPhase(float cellSize = 4.0f);

    // Insert and Update both place id at bounds: Insert on a known id moves it, Update on
    // an unknown id adds it. Insert returns the item's handle.
    Handle Insert(Id id, const Aabb& bounds);
    void Update(Id id, const Aabb& bounds);
    // Update for the item behind a handle from Insert (not removed since). Inline for the
    // common case of a move that stays within the same cells.
    void Move(Handle handle, const Aabb& bounds) {
        Item& item = items_[handle];
        if (item.Stays(bounds)) {
            item.bounds = bounds;
            return;
        }
        Relink(handle, bounds);
    }
    // False when id was not there.
    bool Remove(Id id);
    void Clear();

    bool Contains(Id id) const { return slotOf_.count(id) != 0; }
    std::size_t Size() const { return slotOf_.size(); }
    float CellSize() const { return cellSize_; }
    // World coordinate (on any axis) where cell index-1 ends and cell index begins. The
    // grid is offset from the origin; tests use this to put things right on a boundary.
    float CellBoundary(int index) const;

    // Visits candidates in the order of the grid cells the ray passes through, so nearest
    // first up to a cell's width: a box may come up to one cell early. Boxes of the
    // separate list are merged in by their entry distance. Each candidate comes once.
    void QueryRay(const Ray& ray, float maxDistance, const RayVisitor& visit) const;
    // Every id whose box the ray touches within maxDistance, in visiting order.
    void QueryRay(const Ray& ray, float maxDistance, std::vector<Id>& out) const;
    // Replaces out with every id whose box overlaps (or touches) bounds, ascending.
    void QueryOverlaps(const Aabb& bounds, std::vector<Id>& out) const;
    // Each pair of ids whose boxes overlap or touch, once, as (smaller, larger), in
    // ascending order.
    void ForEachOverlappingPair(const PairVisitor& visit) const;

private:
    struct Item {
        Id id = 0;
        Aabb bounds;
        glm::ivec3 lo{0};  // cell range, inclusive; unused for large items
        glm::ivec3 hi{0};
        // While the box's corners stay inside these (well clear of every cell boundary
        // that would change lo or hi), a move is just a new box. Empty for large items.
        // NaN fails the test.
        Aabb minStays;
        Aabb maxStays;
        bool Stays(const Aabb& b) const {
            return b.min.x >= minStays.min.x && b.min.x <= minStays.max.x &&
                   b.min.y >= minStays.min.y && b.min.y <= minStays.max.y &&
                   b.min.z >= minStays.min.z && b.min.z <= minStays.max.z &&
                   b.max.x >= maxStays.min.x && b.max.x <= maxStays.max.x &&
                   b.max.y >= maxStays.min.y && b.max.y <= maxStays.max.y &&
                   b.max.z >= maxStays.min.z && b.max.z <= maxStays.max.z;
        }
        bool large = false;
        bool live = false;
        mutable std::uint32_t stamp = 0;  // last query that looked at it
    };
    struct Cell {
        glm::ivec3 coord{0};
        std::vector<std::uint32_t> items;  // slots
    };
    struct KeyHash {
        std::size_t operator()(std::uint64_t key) const;
    };
    struct Candidate {
        float entry;
        std::uint32_t slot;
    };
    class RayWalk;

    glm::vec3 CellCoordinate(const glm::vec3& p) const;
    bool CellRange(const Aabb& bounds, glm::ivec3& lo, glm::ivec3& hi) const;
    void SetStayRegion(Item& item) const;
    std::uint32_t Place(Id id, const Aabb& bounds);
    void Relink(std::uint32_t slot, const Aabb& bounds);
    void Link(std::uint32_t slot);
    void Unlink(std::uint32_t slot);
    void RefreshGridRange() const;
    std::uint32_t NextStamp() const;
    bool Claim(std::uint32_t slot) const;
    void WalkGrid(RayWalk& walk, const Ray& ray, float tEnter, float tExit) const;

    float cellSize_;
    float invCellSize_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> large_;  // slots of large items
    std::unordered_map<Id, std::uint32_t> slotOf_;
    std::unordered_map<std::uint64_t, Cell, KeyHash> cells_;
    std::size_t gridCount_ = 0;  // live items in the grid
    // Cell range covering every grid item, recomputed lazily after items shrink or leave.
    mutable glm::ivec3 gridLo_{0};
    mutable glm::ivec3 gridHi_{-1};
    mutable bool gridRangeStale_ = false;
    mutable std::uint32_t stamp_ = 0;
    mutable std::vector<Candidate> candidates_;
    mutable std::vector<std::pair<Id, Id>> pairs_;
};

}  // namespace engine
