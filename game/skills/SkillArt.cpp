/*
 * Paints the skill pictures from distance functions and registers each painter under its icon
 * number. A shape function returns a value below zero inside the shape, so min joins shapes, max
 * intersects them, and abs minus a width leaves a band along the edge. Painters stack fills from
 * back to front. RegisterSkillArt ties them to the numbers that card data and views use, while the
 * name functions translate between artwork names and SkillArt values.
 */
#include "game/skills/SkillArt.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

#include "engine/graphics/IconCanvas.h"
#include "engine/graphics/IconSet.h"
#include "game/screens/GameIcons.h"

namespace quadrant {
namespace {

using engine::IconCanvas;
using C = IconCanvas;
using glm::vec2;
using glm::vec4;

// Both sets share one range of icon numbers, so more than 48 game icons stop the build instead of
// letting two pictures claim one number.
static_assert(kGameIconCount <= kSkillIconBase, "the skill pictures follow the game's icons");

constexpr vec4 kEdge{0.04f, 0.05f, 0.1f, 1.0f};
constexpr float kOutline = 0.06f;

// Blends from bottom at y0 to top at y1 and holds the end colours beyond them; y0 and y1 must
// differ. The point is used without a painter's local turn, so the blend follows the picture's y
// even on a turned shape. With y0 -0.8 and y1 0.8, a point at y 0 gets the even mix.
engine::Paint Gradient(vec4 bottom, vec4 top, float y0, float y1) {
    return [=](vec2 p) {
        return glm::mix(bottom, top, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

// A rocket climbing toward the top-right corner, its flame behind it.
void PaintRocket(C& c) {
    const float turn = -glm::quarter_pi<float>();
    // Moves a picture point into the rocket's own upright frame, so the shapes below are written
    // as if it pointed straight up. The lambdas copy local, and it copies turn, so they do not
    // depend on this function's variables.
    const auto local = [turn](vec2 p) { return C::Rotate(p - vec2{0.05f, 0.05f}, turn); };
    c.Fill(
        [local](vec2 p) {
            const vec2 q = local(p);
            // Taking 0.04 off the distance grows the triangle by that much and rounds its corners.
            // Its base at -0.62 then overlaps the hull's lower end at -0.6, leaving no gap between
            // flame and hull.
            return C::Polygon(q, {{-0.2f, -0.62f}, {0.0f, -1.02f}, {0.2f, -0.62f}}) - 0.04f;
        },
        Gradient({1.0f, 0.35f, 0.05f, 0.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, -0.9f, -0.5f));
    c.FillOutlined(
        [local](vec2 p) {
            const vec2 q = local(p);
            // The fins come before the hull, which covers their inner edges at 0.18 with its own
            // half width of 0.2.
            return C::Union({C::Polygon(q, {{-0.42f, -0.62f}, {-0.18f, -0.2f}, {-0.18f, -0.6f}}),
                             C::Polygon(q, {{0.42f, -0.62f}, {0.18f, -0.2f}, {0.18f, -0.6f}})});
        },
        vec4{0.85f, 0.15f, 0.2f, 1.0f}, kEdge, kOutline);
    c.FillOutlined(
        [local](vec2 p) {
            const vec2 q = local(p);
            return C::Union({C::Box(q - vec2{0.0f, -0.1f}, {0.2f, 0.5f}, 0.08f),
                             C::Polygon(q, {{-0.2f, 0.36f}, {0.0f, 0.82f}, {0.2f, 0.36f}})});
        },
        Gradient({0.62f, 0.68f, 0.8f, 1.0f}, {0.97f, 0.98f, 1.0f, 1.0f}, -0.6f, 0.6f), kEdge,
        kOutline);
    c.Fill(
        [local](vec2 p) {
            const vec2 q = local(p);
            return C::Polygon(q, {{-0.17f, 0.42f}, {0.0f, 0.8f}, {0.17f, 0.42f}});
        },
        vec4{0.9f, 0.18f, 0.22f, 1.0f});
    c.FillOutlined(
        [local](vec2 p) {
            return C::Circle(local(p) - vec2{0.0f, 0.1f}, 0.1f);
        },
        vec4{0.3f, 0.8f, 1.0f, 1.0f}, kEdge, 0.04f);
}

// A satellite: a body between two solar panels, with a dish and its beam.
void PaintSatellite(C& c) {
    const float turn = 0.5f;
    const auto local = [turn](vec2 p) { return C::Rotate(p, turn); };
    const vec4 panel{0.12f, 0.4f, 0.95f, 1.0f};
    c.FillOutlined(
        [local](vec2 p) {
            const vec2 q = local(p);
            // The bar joins the panels into one shape, so a single outline runs around all three;
            // the body painted later hides its middle.
            return C::Union({C::Box(q - vec2{-0.6f, 0.0f}, {0.3f, 0.2f}, 0.03f),
                             C::Box(q - vec2{0.6f, 0.0f}, {0.3f, 0.2f}, 0.03f),
                             C::Segment(q, {-0.3f, 0.0f}, {0.3f, 0.0f}, 0.04f)});
        },
        Gradient(panel, {0.45f, 0.8f, 1.0f, 1.0f}, -0.3f, 0.3f), kEdge, kOutline);
    c.Fill(
        [local](vec2 p) {
            const vec2 q = local(p);
            // The cells' seams: every 0.2 across, and along the middle.
            const float across = std::abs(std::fmod(std::abs(q.x) + 0.1f, 0.2f) - 0.1f);
            // across is the distance to the nearest multiple of 0.2: 0 at x 0.6 and 0.1 at x 0.7.
            // Taking off 0.014 makes each seam 0.028 wide.
            const float seams = std::min(across, std::abs(q.y)) - 0.014f;
            const float panels = std::min(C::Box(q - vec2{-0.6f, 0.0f}, {0.28f, 0.18f}),
                                          C::Box(q - vec2{0.6f, 0.0f}, {0.28f, 0.18f}));
            // Only points inside both a panel and a seam are painted. These boxes are 0.02 smaller
            // on each side than the panels above, so the seams stop short of the outline.
            return std::max(panels, seams);
        },
        vec4{0.04f, 0.12f, 0.4f, 1.0f});
    c.FillOutlined(
        [local](vec2 p) {
            return C::Box(local(p), {0.2f, 0.26f}, 0.05f);
        },
        Gradient({0.75f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.88f, 0.4f, 1.0f}, -0.3f, 0.3f), kEdge,
        kOutline);
    c.FillOutlined(
        [local](vec2 p) {
            const vec2 q = local(p);
            return C::Union({C::Segment(q, {0.0f, 0.26f}, {0.0f, 0.44f}, 0.04f),
                             C::Arc(q - vec2{0.0f, 0.72f}, 0.26f, 1.1f, 0.05f)});
        },
        vec4{0.9f, 0.92f, 1.0f, 1.0f}, kEdge, 0.04f);
    c.Fill(
        [local](vec2 p) {
            return C::Ring(local(p) - vec2{0.0f, 0.62f}, 0.34f, 0.025f);
        },
        vec4{0.4f, 1.0f, 0.7f, 0.8f});
}

// A shield, given as an outline mirrored about x 0, with a paler band set in from its edge.
void PaintShield(C& c) {
    const auto shape = [](vec2 p) {
        return C::Polygon(p, {{0.0f, 0.8f},
                              {0.66f, 0.56f},
                              {0.6f, -0.04f},
                              {0.36f, -0.52f},
                              {0.0f, -0.84f},
                              {-0.36f, -0.52f},
                              {-0.6f, -0.04f},
                              {-0.66f, 0.56f}});
    };
    c.FillOutlined(shape,
                   Gradient({0.1f, 0.5f, 0.45f, 1.0f}, {0.4f, 1.0f, 0.8f, 1.0f}, -0.8f, 0.8f),
                   kEdge, kOutline);
    // Adding 0.16 moves the edge inward by that distance, and abs minus 0.04 turns it into a band
    // 0.08 wide.
    c.Fill([shape](vec2 p) { return std::abs(shape(p) + 0.16f) - 0.04f; },
           vec4{0.85f, 1.0f, 0.95f, 0.8f});
}

// A bolt over a ring. Its tips lie about 0.9 from the centre, so they reach past the ring's radius
// of 0.7.
void PaintLightning(C& c) {
    c.Fill([](vec2 p) { return C::Ring(p, 0.7f, 0.05f); }, vec4{0.75f, 0.45f, 1.0f, 0.7f});
    c.FillOutlined(
        [](vec2 p) {
            return C::Polygon(p, {{0.26f, 0.86f},
                                  {-0.42f, -0.04f},
                                  {0.06f, -0.04f},
                                  {-0.26f, -0.86f},
                                  {0.42f, 0.1f},
                                  {-0.06f, 0.1f}});
        },
        Gradient({0.6f, 0.3f, 1.0f, 1.0f}, {0.95f, 0.85f, 1.0f, 1.0f}, -0.8f, 0.8f), kEdge,
        kOutline);
}

// Three arcs around a bright core, each a third of a turn on from the last and 0.18 farther out,
// at radii 0.3, 0.48 and 0.66. The green part rises from 0.45 to 0.75, shifting the colour toward
// yellow outward.
void PaintVortex(C& c) {
    for (int i = 0; i < 3; ++i) {
        const float turn = glm::two_pi<float>() / 3.0f * static_cast<float>(i);
        const float radius = 0.3f + 0.18f * static_cast<float>(i);
        c.Fill([turn, radius](vec2 p) { return C::Arc(C::Rotate(p, turn), radius, 1.7f, 0.07f); },
               vec4{1.0f, 0.45f + 0.15f * static_cast<float>(i), 0.2f, 1.0f});
    }
    c.Fill([](vec2 p) { return C::Circle(p, 0.14f); }, vec4{1.0f, 0.95f, 0.7f, 1.0f});
}

// The rarity frames: a thin outline for every card, corner studs from Rare up, and a
// crest on top of the Epic frame. White, so each view tints it.
float FrameOutline(vec2 p) {
    // The abs makes the filled box a band 0.09 wide, centred on its edge.
    return std::abs(C::Box(p, {0.9f, 0.9f}, 0.16f)) - 0.045f;
}

// Ornaments add up by rarity: each early return stops before the next one, so Epic carries the
// Rare studs as well.
void PaintFrame(C& c, SkillCardType type) {
    c.Fill(FrameOutline, vec4{1.0f});
    if (type == SkillCardType::Uncommon)
        return;
    c.Fill(
        [](vec2 p) {
            // Folding with abs lays the four corners onto one, so a single diamond appears in all
            // of them: (-0.78, 0.78) and (0.78, -0.78) both become (0, 0).
            const vec2 a = glm::abs(p) - vec2{0.78f, 0.78f};
            return C::Polygon(a, {{0.0f, 0.14f}, {0.14f, 0.0f}, {0.0f, -0.14f}, {-0.14f, 0.0f}});
        },
        vec4{1.0f});
    if (type == SkillCardType::Rare)
        return;
    c.Fill(
        [](vec2 p) {
            return C::Union(
                {C::Polygon(p - vec2{0.0f, 0.9f},
                            {{0.0f, 0.14f}, {0.22f, 0.0f}, {0.0f, -0.14f}, {-0.22f, 0.0f}}),
                 C::Box(p - vec2{0.0f, -0.9f}, {0.22f, 0.05f}, 0.03f)});
        },
        vec4{1.0f});
}

void PaintStar(C& c) {
    const auto star = C::StarPoints(5, 0.86f, 0.38f);
    // The points are captured by reference, so this shape is valid only while PaintStar runs.
    c.FillOutlined([&](vec2 p) { return C::Polygon(p, star); },
                   Gradient({1.0f, 0.62f, 0.1f, 1.0f}, {1.0f, 0.93f, 0.45f, 1.0f}, -0.8f, 0.8f),
                   vec4{0.45f, 0.26f, 0.02f, 1.0f}, kOutline);
}

}  // namespace

const char* SkillArtName(SkillArt art) {
    switch (art) {
        case SkillArt::Rocket:
            return "Rocket";
        case SkillArt::Satellite:
            return "Satellite";
        case SkillArt::Shield:
            return "Shield";
        case SkillArt::Lightning:
            return "Lightning";
        case SkillArt::Vortex:
            return "Vortex";
    }
    return "";
}

// Tries the values from 0 to kSkillArtCount - 1, so SkillArt must stay without gaps; a new picture
// needs a higher count, a name and a painter. The match is exact, including case.
std::optional<SkillArt> ParseSkillArt(std::string_view name) {
    for (int i = 0; i < kSkillArtCount; ++i) {
        if (name == SkillArtName(static_cast<SkillArt>(i)))
            return static_cast<SkillArt>(i);
    }
    return std::nullopt;
}

// The order must follow the SkillCardType values, because views index this table by rarity. The
// entries are 53, 54 and 55.
PerCardType<int> DefaultSkillFrames() {
    return {SkillFrameIcon(SkillCardType::Uncommon), SkillFrameIcon(SkillCardType::Rare),
            SkillFrameIcon(SkillCardType::Epic)};
}

void RegisterSkillArt(engine::Engine& e) {
    engine::IconSet& icons = engine::IconSet::Install(e);
    icons.Register(SkillArtIcon(SkillArt::Rocket), PaintRocket);
    icons.Register(SkillArtIcon(SkillArt::Satellite), PaintSatellite);
    icons.Register(SkillArtIcon(SkillArt::Shield), PaintShield);
    icons.Register(SkillArtIcon(SkillArt::Lightning), PaintLightning);
    icons.Register(SkillArtIcon(SkillArt::Vortex), PaintVortex);
    for (int t = 0; t < kSkillCardTypeCount; ++t) {
        const auto type = static_cast<SkillCardType>(t);
        // type is copied into the painter, which may be called after this loop step has ended.
        icons.Register(SkillFrameIcon(type), [type](C& c) { PaintFrame(c, type); });
    }
    icons.Register(kSkillStarIcon, PaintStar);
}

}  // namespace quadrant
