#pragma once
// The point and spot lights of a frame, and for each draw the few of them that can
// light it. A fragment then evaluates at most kPerDraw lights instead of every light
// of the frame: a light whose range does not reach a draw's bounding sphere, or whose
// cone misses it, adds exactly nothing there and is left out; when more than kPerDraw
// remain, the strongest at the draw are kept (judged at the draw's centre, so a spot
// that points away from the middle of a draw yields to one that points at it). Large flat draws are
// split into tiles (see MeshDetail::PlaneTiles) so each part of a floor gets the lights over it.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class MeshLights {
public:
    static constexpr int kMaxLights = 16;  // point and spot lights a frame; later ones are left out
    static constexpr int kPerDraw = 8;

    // A point or spot light as the shader reads it.
    struct Local {
        glm::vec3 position{0.0f};
        float range = 1.0f;
        glm::vec3 direction{0.0f, -1.0f, 0.0f};  // unit
        float cosOuter = -2.0f;                  // spot: cosine of half the cone; point: -2
        float cosInner = -1.0f;                  // spot: where the cone's edge starts to fade
        glm::vec3 color{1.0f};                   // colour times intensity
    };
    // The lights of one draw: `count` indices into Lights(), four bits each in `packed`
    // (the first in the lowest bits).
    struct Selection {
        std::uint32_t packed = 0;
        std::uint32_t count = 0;
        int At(int k) const { return static_cast<int>((packed >> (4 * k)) & 15u); }
    };

    // Takes the frame's point and spot lights, in order (directional ones are skipped).
    void SetLights(const std::vector<LightDraw>& lights);
    const std::vector<Local>& Lights() const { return lights_; }

    // The lights that can reach the sphere at `centre` of `radius`, at most kPerDraw,
    // in the order of Lights().
    Selection Select(glm::vec3 centre, float radius) const;
    // Whether `light` can add anything inside the sphere.
    static bool Reaches(const Local& light, glm::vec3 centre, float radius);

private:
    struct Candidate {
        float atCentre;  // strength towards the centre, the spot's cone included
        float anywhere;  // strength at the nearest point, the cone left out
        int index;
    };

    std::vector<Local> lights_;
    mutable std::vector<Candidate> candidates_;
};

}  // namespace engine
