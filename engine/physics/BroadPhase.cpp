#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtx/component_wise.hpp>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Cell keys pack three 21-bit coordinates; boxes reaching further go to the large list.
constexpr int kCellLimit = (1 << 20) - 1;
// Beyond this many cells a box is cheaper to check directly than to list everywhere.
constexpr std::int64_t kMaxCellsPerItem = 64;
// Cell boundaries sit this fraction of a cell off the whole multiples of the cell size,
// so that things resting on round coordinates (a floor at y = 0) do not straddle two
// cells.
constexpr float kPhase = 0.381966f;
// Boxes are listed a hair wider than they are (in cells, plus a part of their distance
// from the origin), so that rounding in the ray walk near a boundary can never step past
// a cell that holds a box the ray touches.
constexpr float kMarginCells = 1e-3f;
constexpr float kMarginPerUnit = 1e-6f;

std::uint64_t Key(const glm::ivec3& c) {
    constexpr int kOffset = 1 << 20;
    return (std::uint64_t(c.x + kOffset) << 42) | (std::uint64_t(c.y + kOffset) << 21) |
           std::uint64_t(c.z + kOffset);
}

std::int64_t CellCount(const glm::ivec3& lo, const glm::ivec3& hi) {
    std::int64_t count = 1;
    for (int i = 0; i < 3; ++i) {
        count *= std::max<std::int64_t>(0, std::int64_t(hi[i]) - lo[i] + 1);
    }
    return count;
}

template <class F>
void ForEachCell(const glm::ivec3& lo, const glm::ivec3& hi, F&& f) {
    glm::ivec3 c;
    for (c.x = lo.x; c.x <= hi.x; ++c.x) {
        for (c.y = lo.y; c.y <= hi.y; ++c.y) {
            for (c.z = lo.z; c.z <= hi.z; ++c.z) {
                f(c);
            }
        }
    }
}

// floor() for values known to fit an int; the library call is slow without SSE4.1.
int FloorToInt(float x) {
    const int truncated = static_cast<int>(x);
    return truncated - (x < static_cast<float>(truncated) ? 1 : 0);
}

}  // namespace

// One ray query: the visitor, the shrinking limit, and a cursor over the sorted
// candidates that are checked directly rather than through the grid.
class BroadPhase::RayWalk {
public:
    RayWalk(const BroadPhase& owner, const Ray& ray, float maxDistance, const RayVisitor& visit)
        : owner_(owner), ray_(ray), visit_(visit), limit_(maxDistance) {}

    float Limit() const { return limit_; }

    // A grid item found in a cell: visited once, if the ray reaches its box in time.
    void Offer(std::uint32_t slot) {
        if (!owner_.Claim(slot)) {
            return;
        }
        const Item& item = owner_.items_[slot];
        if (RayEntry(ray_, limit_, item.bounds)) {
            Visit(item.id);
        }
    }

    // Visits the sorted candidates that the ray enters at or before upTo.
    void FlushCandidates(float upTo) {
        const auto& list = owner_.candidates_;
        for (; next_ < list.size() && list[next_].entry <= upTo; ++next_) {
            if (list[next_].entry <= limit_) {
                Visit(owner_.items_[list[next_].slot].id);
            }
        }
    }

private:
    void Visit(Id id) { limit_ = std::min(limit_, visit_(id, limit_)); }

    const BroadPhase& owner_;
    const Ray& ray_;
    const RayVisitor& visit_;
    float limit_;
    std::size_t next_ = 0;
};

std::size_t BroadPhase::KeyHash::operator()(std::uint64_t key) const {
    // Neighbouring cells differ in low bits only; mix them so buckets spread evenly.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}

BroadPhase::BroadPhase(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 1.0f), invCellSize_(1.0f / cellSize_) {}

glm::vec3 BroadPhase::CellCoordinate(const glm::vec3& p) const {
    return glm::floor(p * invCellSize_ + kPhase);
}

float BroadPhase::CellBoundary(int index) const {
    return (float(index) - kPhase) * cellSize_;
}

BroadPhase::Handle BroadPhase::Insert(Id id, const Aabb& bounds) {
    return Place(id, bounds);
}

void BroadPhase::Update(Id id, const Aabb& bounds) {
    Place(id, bounds);
}

std::uint32_t BroadPhase::Place(Id id, const Aabb& bounds) {
    const auto found = slotOf_.find(id);
    if (found == slotOf_.end()) {
        std::uint32_t slot;
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(items_.size());
            items_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        Item& item = items_[slot];
        item.id = id;
        item.bounds = bounds;
        item.live = true;
        slotOf_.emplace(id, slot);
        Link(slot);
        return slot;
    }
    const std::uint32_t slot = found->second;
    Move(slot, bounds);
    return slot;
}

void BroadPhase::Relink(std::uint32_t slot, const Aabb& bounds) {
    Item& item = items_[slot];
    glm::ivec3 lo;
    glm::ivec3 hi;
    // The common case for walking objects: same cells, only the box changes.
    if (!item.large && CellRange(bounds, lo, hi) && lo == item.lo && hi == item.hi) {
        item.bounds = bounds;
        SetStayRegion(item);
        return;
    }
    Unlink(slot);
    item.bounds = bounds;
    Link(slot);
}

bool BroadPhase::Remove(Id id) {
    const auto found = slotOf_.find(id);
    if (found == slotOf_.end()) {
        return false;
    }
    const std::uint32_t slot = found->second;
    Unlink(slot);
    items_[slot].live = false;
    freeSlots_.push_back(slot);
    slotOf_.erase(found);
    return true;
}

void BroadPhase::Clear() {
    items_.clear();
    freeSlots_.clear();
    large_.clear();
    slotOf_.clear();
    cells_.clear();
    gridCount_ = 0;
    gridRangeStale_ = false;
}

bool BroadPhase::CellRange(const Aabb& bounds, glm::ivec3& lo, glm::ivec3& hi) const {
    // Runs for every moving collider every frame, hence scalar code with a cheap floor.
    std::int64_t count = 1;
    for (int i = 0; i < 3; ++i) {
        const float reach = std::max(std::abs(bounds.min[i]), std::abs(bounds.max[i]));
        const float margin = kMarginCells + reach * (kMarginPerUnit * invCellSize_);
        const float l = bounds.min[i] * invCellSize_ + (kPhase - margin);
        const float h = bounds.max[i] * invCellSize_ + (kPhase + margin);
        // Written so that NaN and infinities fail as well.
        if (!(l >= float(-kCellLimit) && h <= float(kCellLimit) && l <= h)) {
            return false;
        }
        lo[i] = FloorToInt(l);
        hi[i] = FloorToInt(h);
        count *= hi[i] - lo[i] + 1;
    }
    return count <= kMaxCellsPerItem;
}

// The corners of a box in cells lo..hi may move within these without changing what
// CellRange gives. Each bound keeps a distance D (in cells) from the boundaries: one
// hundredth of a cell plus a part of the distance from the origin, ten times CellRange's
// own margin and float rounding at any coordinate the grid takes. Far out, D leaves
// nothing and every move takes the full way.
void BroadPhase::SetStayRegion(Item& item) const {
    const glm::vec3 lo(item.lo);
    const glm::vec3 hi(item.hi);
    const float reachCells = glm::compMax(glm::max(glm::abs(lo), glm::abs(hi))) + 2.0f;
    const float d = 1e-2f + reachCells * 1e-5f;
    const auto world = [this](const glm::vec3& cells) { return (cells - kPhase) * cellSize_; };
    item.minStays = {world(lo + d), world(lo + (1.0f - d))};
    item.maxStays = {world(hi + d), world(hi + (1.0f - d))};
}

void BroadPhase::Link(std::uint32_t slot) {
    Item& item = items_[slot];
    item.large = !CellRange(item.bounds, item.lo, item.hi);
    if (item.large) {
        // Never stays: every move takes the full way.
        item.minStays = item.maxStays = {glm::vec3(kInfinity), glm::vec3(-kInfinity)};
        large_.push_back(slot);
        return;
    }
    SetStayRegion(item);
    ForEachCell(item.lo, item.hi, [&](const glm::ivec3& c) {
        Cell& cell = cells_[Key(c)];
        cell.coord = c;
        cell.items.push_back(slot);
    });
    if (gridCount_++ == 0) {
        gridLo_ = item.lo;
        gridHi_ = item.hi;
        gridRangeStale_ = false;
    } else {
        gridLo_ = glm::min(gridLo_, item.lo);
        gridHi_ = glm::max(gridHi_, item.hi);
    }
}

void BroadPhase::Unlink(std::uint32_t slot) {
    Item& item = items_[slot];
    if (item.large) {
        const auto at = std::find(large_.begin(), large_.end(), slot);
        *at = large_.back();
        large_.pop_back();
        return;
    }
    ForEachCell(item.lo, item.hi, [&](const glm::ivec3& c) {
        const auto found = cells_.find(Key(c));
        auto& list = found->second.items;
        *std::find(list.begin(), list.end(), slot) = list.back();
        list.pop_back();
        if (list.empty()) {
            cells_.erase(found);  // keeps the table small when things fly far away
        }
    });
    --gridCount_;
    // Only an item on the edge of the occupied range can shrink it.
    if (glm::any(glm::equal(item.lo, gridLo_)) || glm::any(glm::equal(item.hi, gridHi_))) {
        gridRangeStale_ = true;
    }
}

void BroadPhase::RefreshGridRange() const {
    if (!gridRangeStale_) {
        return;
    }
    gridRangeStale_ = false;
    gridLo_ = glm::ivec3(kCellLimit);
    gridHi_ = glm::ivec3(-kCellLimit);
    for (const Item& item : items_) {
        if (item.live && !item.large) {
            gridLo_ = glm::min(gridLo_, item.lo);
            gridHi_ = glm::max(gridHi_, item.hi);
        }
    }
}

std::uint32_t BroadPhase::NextStamp() const {
    if (++stamp_ == 0) {
        // Wrapped around: old stamps could match again.
        for (const Item& item : items_) {
            item.stamp = 0;
        }
        stamp_ = 1;
    }
    return stamp_;
}

bool BroadPhase::Claim(std::uint32_t slot) const {
    const Item& item = items_[slot];
    if (item.stamp == stamp_) {
        return false;
    }
    item.stamp = stamp_;
    return true;
}

void BroadPhase::QueryRay(const Ray& ray, float maxDistance, const RayVisitor& visit) const {
    if (!(maxDistance >= 0.0f) || slotOf_.empty()) {
        return;
    }
    NextStamp();
    RefreshGridRange();
    RayWalk walk(*this, ray, maxDistance, visit);
    float tEnter = 0.0f;
    float tExit = maxDistance;
    const Aabb region{(glm::vec3(gridLo_) - kPhase) * cellSize_,
                      (glm::vec3(gridHi_ + 1) - kPhase) * cellSize_};
    const bool crossesGrid = gridCount_ > 0 && ClipRay(ray, region, tEnter, tExit);
    bool useGrid = crossesGrid;
    if (crossesGrid) {
        // A ray crossing far more cells than there are items is cheaper as a plain list.
        const glm::vec3 cells =
            glm::abs(CellCoordinate(ray.At(tExit)) - CellCoordinate(ray.At(tEnter)));
        useGrid = cells.x + cells.y + cells.z <= 2.0f * float(gridCount_) + 8.0f;
    }
    candidates_.clear();
    const auto consider = [&](std::uint32_t slot) {
        const Item& item = items_[slot];
        if (const auto entry = RayEntry(ray, maxDistance, item.bounds)) {
            candidates_.push_back({*entry, slot});
        }
    };
    if (useGrid) {
        // The grid walk finds the small items; only the large ones are listed here.
        for (const std::uint32_t slot : large_)
            consider(slot);
    } else {
        for (std::uint32_t slot = 0; slot < items_.size(); ++slot) {
            if (items_[slot].live)
                consider(slot);
        }
    }
    std::sort(candidates_.begin(), candidates_.end(), [&](const Candidate& a, const Candidate& b) {
        return a.entry != b.entry ? a.entry < b.entry : items_[a.slot].id < items_[b.slot].id;
    });
    if (useGrid) {
        WalkGrid(walk, ray, tEnter, tExit);
    }
    walk.FlushCandidates(kInfinity);
}

void BroadPhase::WalkGrid(RayWalk& walk, const Ray& ray, float tEnter, float tExit) const {
    // Cell-by-cell walk along the ray: from the cell the ray enters the occupied range in,
    // always step across the nearest cell boundary. The start is clamped before the
    // conversion, as from a far origin rounding can put it well outside the range.
    glm::ivec3 cell(
        glm::clamp(CellCoordinate(ray.At(tEnter)), glm::vec3(gridLo_), glm::vec3(gridHi_)));
    glm::ivec3 step(0);
    glm::vec3 next(kInfinity);
    const auto boundary = [&](int i) {
        const int edge = step[i] > 0 ? cell[i] + 1 : cell[i];
        return (CellBoundary(edge) - ray.origin[i]) / ray.direction[i];
    };
    for (int i = 0; i < 3; ++i) {
        if (ray.direction[i] != 0.0f) {
            step[i] = ray.direction[i] > 0.0f ? 1 : -1;
            next[i] = boundary(i);
        }
    }
    float t = tEnter;
    while (true) {
        walk.FlushCandidates(t);
        if (t > std::min(walk.Limit(), tExit)) {
            return;
        }
        const auto found = cells_.find(Key(cell));
        if (found != cells_.end()) {
            for (const std::uint32_t slot : found->second.items) {
                walk.Offer(slot);
            }
        }
        const int axis = next.x <= next.y ? (next.x <= next.z ? 0 : 2) : (next.y <= next.z ? 1 : 2);
        t = next[axis];
        cell[axis] += step[axis];
        if (step[axis] == 0 || cell[axis] < gridLo_[axis] || cell[axis] > gridHi_[axis]) {
            return;
        }
        next[axis] = boundary(axis);
    }
}

void BroadPhase::QueryRay(const Ray& ray, float maxDistance, std::vector<Id>& out) const {
    out.clear();
    QueryRay(ray, maxDistance, [&](Id id, float limit) {
        out.push_back(id);
        return limit;
    });
}

void BroadPhase::QueryOverlaps(const Aabb& bounds, std::vector<Id>& out) const {
    out.clear();
    const auto take = [&](const Item& item) {
        if (Overlaps(item.bounds, bounds)) {
            out.push_back(item.id);
        }
    };
    for (const std::uint32_t slot : large_) {
        take(items_[slot]);
    }
    RefreshGridRange();
    glm::ivec3 lo(0);
    glm::ivec3 hi(-1);
    const bool small = CellRange(bounds, lo, hi);
    lo = glm::max(lo, gridLo_);
    hi = glm::min(hi, gridHi_);
    if (gridCount_ > 0 && (!small || CellCount(lo, hi) > std::int64_t(gridCount_))) {
        // A query wider than the grid is populated: check every grid item once.
        for (const Item& item : items_) {
            if (item.live && !item.large) {
                take(item);
            }
        }
    } else if (gridCount_ > 0) {
        NextStamp();
        ForEachCell(lo, hi, [&](const glm::ivec3& c) {
            const auto found = cells_.find(Key(c));
            if (found == cells_.end()) {
                return;
            }
            for (const std::uint32_t slot : found->second.items) {
                if (Claim(slot)) {
                    take(items_[slot]);
                }
            }
        });
    }
    std::sort(out.begin(), out.end());
}

void BroadPhase::ForEachOverlappingPair(const PairVisitor& visit) const {
    pairs_.clear();
    const auto take = [&](const Item& a, const Item& b) {
        if (Overlaps(a.bounds, b.bounds)) {
            pairs_.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
        }
    };
    for (const auto& entry : cells_) {
        const Cell& cell = entry.second;
        const auto& list = cell.items;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Item& a = items_[list[i]];
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const Item& b = items_[list[j]];
                // Two boxes share a block of cells; report them only from its first one.
                if (glm::max(a.lo, b.lo) == cell.coord) {
                    take(a, b);
                }
            }
        }
    }
    for (const std::uint32_t slot : large_) {
        for (std::uint32_t other = 0; other < items_.size(); ++other) {
            const Item& item = items_[other];
            // Large with large: only from the lower slot, so once.
            if (item.live && other != slot && !(item.large && other < slot)) {
                take(items_[slot], item);
            }
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
    for (const auto& [a, b] : pairs_) {
        visit(a, b);
    }
}

}  // namespace engine
