#include "engine/graphics/MeshLights.h"

#include <algorithm>
#include <cmath>

namespace engine {

static_assert(MeshLights::kMaxLights <= 16, "light indices are packed in four bits");
static_assert(MeshLights::kPerDraw * 4 <= 32, "a draw's indices fit in 32 bits");

void MeshLights::SetLights(const std::vector<LightDraw>& lights) {
    lights_.clear();
    for (const LightDraw& light : lights) {
        if (light.kind == LightKind::Directional) {
            continue;
        }
        if (static_cast<int>(lights_.size()) >= kMaxLights) {
            break;
        }
        Local l;
        l.position = light.position;
        l.range = std::max(light.range, 1e-3f);
        const float length = glm::length(light.direction);
        l.direction = length > 0.0f ? light.direction / length : glm::vec3{0, -1, 0};
        l.color = light.color * light.intensity;
        if (light.kind == LightKind::Spot) {
            const float half =
                glm::radians(std::clamp(light.spotAngleDegrees, 1.0f, 179.0f)) * 0.5f;
            l.cosOuter = std::cos(half);
            l.cosInner = std::cos(half * 0.8f);
        }
        lights_.push_back(l);
    }
}

// The falloff reaches zero at the range, and a spot adds nothing outside its cone: the
// sphere is missed when it lies wholly beyond the range, behind the light, or farther
// from the cone's surface than its radius on the outside.
bool MeshLights::Reaches(const Local& light, glm::vec3 centre, float radius) {
    const glm::vec3 v = centre - light.position;
    const float distance = glm::length(v);
    if (distance - radius >= light.range) {
        return false;
    }
    if (light.cosOuter < -1.0f || distance <= radius) {
        return true;
    }
    const float along = glm::dot(v, light.direction);
    const float across = std::sqrt(std::max(distance * distance - along * along, 0.0f));
    const float sinOuter = std::sqrt(std::max(1.0f - light.cosOuter * light.cosOuter, 0.0f));
    // Distance from the centre to the cone's surface, positive outside.
    const float outside = light.cosOuter * across - sinOuter * along;
    return outside < radius;
}

MeshLights::Selection MeshLights::Select(glm::vec3 centre, float radius) const {
    candidates_.clear();
    for (int i = 0; i < static_cast<int>(lights_.size()); ++i) {
        const Local& light = lights_[static_cast<std::size_t>(i)];
        if (!Reaches(light, centre, radius)) {
            continue;
        }
        // The shader's falloff at the sphere's nearest point, and its cone towards the
        // centre.
        const glm::vec3 toCentre = centre - light.position;
        const float distance = glm::length(toCentre);
        const float x = std::max(distance - radius, 0.0f) / light.range;
        float falloff = std::clamp(1.0f - x * x, 0.0f, 1.0f);
        falloff *= falloff * std::max({light.color.x, light.color.y, light.color.z});
        float cone = 1.0f;
        if (light.cosOuter >= -1.0f && distance > 0.0f) {
            const float c = glm::dot(toCentre / distance, light.direction);
            const float t =
                std::clamp((c - light.cosOuter) / (light.cosInner - light.cosOuter), 0.0f, 1.0f);
            cone = t * t * (3.0f - 2.0f * t);
        }
        candidates_.push_back({falloff * cone, falloff, i});
    }
    if (static_cast<int>(candidates_.size()) > kPerDraw) {
        // The strongest first (the lower index between equals), then back in light order.
        std::partial_sort(candidates_.begin(), candidates_.begin() + kPerDraw, candidates_.end(),
                          [](const Candidate& a, const Candidate& b) {
                              if (a.atCentre != b.atCentre) {
                                  return a.atCentre > b.atCentre;
                              }
                              if (a.anywhere != b.anywhere) {
                                  return a.anywhere > b.anywhere;
                              }
                              return a.index < b.index;
                          });
        candidates_.resize(kPerDraw);
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.index < b.index; });
    }
    Selection s;
    for (const Candidate& c : candidates_) {
        s.packed |= static_cast<std::uint32_t>(c.index) << (4 * s.count);
        ++s.count;
    }
    return s;
}

}  // namespace engine
