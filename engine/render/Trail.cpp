/*
 * Records where an object has been and builds a ribbon from it. Advance() expires and records
 * points; AppendDraw() only reads them and adds the object's current position as the head, so
 * drawing leaves the stored trail unchanged.
 */
#include "engine/render/Trail.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

double Trail::Now() const {
    return GetEngine().GetTime().GameTime();
}

void Trail::Advance() {
    const double now = Now();
    const double oldest = now - static_cast<double>(time_);
    // Points are appended as time passes, so those before the first young one have expired: with
    // time_ 1 at 5.0, a point from 4.0 stays.
    const auto firstKept = std::find_if(points_.begin(), points_.end(),
                                        [oldest](const TrailPoint& p) { return p.time >= oldest; });
    points_.erase(points_.begin(), firstKept);
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting)
        return;
    const glm::vec3 here = GetTransform().Position();
    if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance)
        return;
    points_.push_back(TrailPoint{here, now});
}

void Trail::AppendDraw(std::vector<RibbonDraw>& out) const {
    const double oldest = Now() - static_cast<double>(time_);
    RibbonDraw ribbon;
    for (const TrailPoint& p : points_) {
        // Filtered again because SetTime() may have shortened the trail since the last Advance().
        if (p.time >= oldest)
            ribbon.points.push_back(p.position);
    }
    // The head follows the object between recorded points.
    const glm::vec3 head = GetTransform().Position();
    if (emitting && (ribbon.points.empty() || ribbon.points.back() != head))
        ribbon.points.push_back(head);
    if (ribbon.points.size() < 2)
        return;
    ribbon.width = width;
    ribbon.headColor = headColor;
    ribbon.tailColor = tailColor;
    out.push_back(std::move(ribbon));
}

void Trail::OnEnable() {
    // A reused object starts a fresh trail instead of streaking from where it was.
    Clear();
    RenderSystem::Install(GetEngine()).Add(*this);
}

void Trail::OnDisable() {
    if (auto* rs = RenderSystem::Find(GetEngine()))
        rs->Remove(*this);
}

}  // namespace engine
