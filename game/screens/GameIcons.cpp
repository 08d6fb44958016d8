/*
 * Draws the game's icons from signed distances and hands their painters to the engine's icon set.
 * The shape functions return a distance in icon units, below zero inside, so shapes can be joined,
 * cut and grown by arithmetic before a painter fills them with a colour or a vertical blend.
 * RegisterGameIcons ties painters to icon numbers through one table. GlyphIcon goes from a colour
 * to its icon through ColorGlyph::ShapeOf, the same lookup the glyph painters use, so the two
 * agree on a colour's shape.
 */
#include "game/screens/GameIcons.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <iterator>

#include "engine/graphics/IconCanvas.h"
#include "engine/graphics/IconSet.h"
#include "game/arena/ColorGlyph.h"

namespace quadrant {

namespace {
using engine::IconCanvas;
using C = IconCanvas;
using glm::vec2;
using glm::vec4;

constexpr vec4 kWhite{1.0f};
constexpr vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
constexpr vec4 kGoldLight{1.0f, 0.93f, 0.55f, 1.0f};
constexpr vec4 kGoldDark{0.78f, 0.50f, 0.08f, 1.0f};
constexpr vec4 kGoldEdge{0.45f, 0.26f, 0.02f, 1.0f};
constexpr float kOutline = 0.06f;

// A vertical blend from `bottom` at y0 to `top` at y1.
engine::Paint Gradient(vec4 bottom, vec4 top, float y0, float y1) {
    // Captures by value, since the returned paint outlives this call's parameters. y0 and y1 must
    // differ or the division fails. From -0.8 to 0.8, a point at y = 0.4 gets 1.2 / 1.6 = 0.75 of
    // the way to `top`; points beyond either end keep that end's colour.
    return [=](vec2 p) {
        return glm::mix(bottom, top, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

float Heart(vec2 p) {
    // Unit heart with its tip at the origin, about 1.1 tall.
    p.x = std::abs(p.x);
    // Mirrored to x >= 0, the upper part is a plain circle around (0.25, 0.75).
    if (p.y + p.x > 1.0f) {
        return glm::length(p - vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    }
    // Below that line the nearest edge is either the notch at (0, 1) or the slanted side x = y;
    // `a` and `b` lead to the squared distances to them, and the sign is negative left of the
    // side. For (0, 0.5): a = 0.25, b squared = 0.125, so the result is -0.354, inside.
    const float a = glm::dot(p - vec2{0.0f, 1.0f}, p - vec2{0.0f, 1.0f});
    const vec2 b = p - 0.5f * std::max(p.x + p.y, 0.0f);
    return std::sqrt(std::min(a, glm::dot(b, b))) * (p.x - p.y > 0.0f ? 1.0f : -1.0f);
}

float Drop(vec2 p) {
    // A circle below and a triangle from the tip to the circle's tangent points.
    const vec2 center{0.0f, -0.24f};
    const float radius = 0.56f;
    const vec2 tip{0.0f, 0.84f};
    // At a tangent point the radius is perpendicular to the side, so the cosine of the angle at
    // the centre is radius / distance: 0.56 / 1.08 gives about 59 degrees. The sides then run into
    // the circle without a corner. The tip must stay outside the circle, or acos has no answer.
    const float distance = glm::length(tip - center);
    const float angle = std::acos(radius / distance);
    const vec2 up = glm::normalize(tip - center);
    const vec2 left = center + radius * C::Rotate(up, angle);
    const vec2 right = center + radius * C::Rotate(up, -angle);
    return C::Union({C::Circle(p - center, radius), C::Polygon(p, {tip, right, left})});
}

float Speaker(vec2 p) {
    const float body = C::Box(p - vec2{-0.52f, 0.0f}, {0.16f, 0.22f}, 0.04f);
    const float cone =
        C::Polygon(p, {{-0.44f, 0.22f}, {-0.04f, 0.6f}, {-0.04f, -0.6f}, {-0.44f, -0.22f}});
    return C::Union({body, cone});
}

float Note(vec2 p) {
    const vec2 q = C::Rotate(p - vec2{-0.14f, -0.5f}, 0.45f);
    // Stretching y by 1.45 makes the circle an ellipse, 0.27 by about 0.19. The stretched length
    // can grow 1.45 times too fast, so dividing by 1.45 keeps it from overstating the distance to
    // the edge.
    const float head = (glm::length(q * vec2{1.0f, 1.45f}) - 0.27f) / 1.45f;
    const float stem = C::Segment(p, {0.1f, -0.5f}, {0.1f, 0.78f}, 0.065f);
    const float flag1 = C::Segment(p, {0.1f, 0.78f}, {0.48f, 0.45f}, 0.075f);
    const float flag2 = C::Segment(p, {0.48f, 0.45f}, {0.42f, 0.12f}, 0.065f);
    return C::Union({head, stem, flag1, flag2});
}

float Gear(vec2 p) {
    const float sector = glm::two_pi<float>() / 8.0f;
    // Folds the whole turn onto one 45 degree sector centred on the x axis, so a single tooth box
    // serves for all eight. For a point at 50 degrees: 50 + 22.5 = 72.5, less one sector is 27.5,
    // less 22.5 is 5, which is 5 degrees past the middle of a tooth.
    float angle = std::atan2(p.y, p.x) + sector * 0.5f;
    angle = angle - sector * std::floor(angle / sector) - sector * 0.5f;
    const vec2 q = glm::length(p) * vec2{std::cos(angle), std::sin(angle)};
    const float tooth = C::Box(q - vec2{0.68f, 0.0f}, {0.18f, 0.14f}, 0.04f);
    return C::Subtract(C::Union({C::Circle(p, 0.6f), tooth}), C::Circle(p, 0.24f));
}

float Shield(vec2 p) {
    return C::Polygon(p, {{0.0f, 0.82f},
                          {0.68f, 0.6f},
                          {0.64f, 0.0f},
                          {0.4f, -0.5f},
                          {0.0f, -0.84f},
                          {-0.4f, -0.5f},
                          {-0.64f, 0.0f},
                          {-0.68f, 0.6f}});
}

float Sword(vec2 p) {
    // Drawn upright, turned so the blade points to the top-right corner.
    const vec2 q = C::Rotate(p, glm::quarter_pi<float>());
    const float blade = C::Polygon(
        q, {{-0.17f, -0.24f}, {-0.17f, 0.86f}, {0.0f, 1.1f}, {0.17f, 0.86f}, {0.17f, -0.24f}});
    const float guard = C::Box(q - vec2{0.0f, -0.32f}, {0.44f, 0.09f}, 0.04f);
    const float grip = C::Box(q - vec2{0.0f, -0.62f}, {0.09f, 0.24f});
    const float pommel = C::Circle(q - vec2{0.0f, -0.92f}, 0.14f);
    return C::Union({blade, guard, grip, pommel});
}

float Skull(vec2 p) {
    const float head = C::Union({C::Circle(p - vec2{0.0f, 0.12f}, 0.62f),
                                 C::Box(p - vec2{0.0f, -0.5f}, {0.34f, 0.22f}, 0.08f)});
    // The holes are joined first and cut out in one go. The two narrow boxes at the bottom run
    // through the jaw's lower edge, so they read as gaps between teeth.
    const float holes = C::Union(
        {C::Circle(p - vec2{-0.24f, 0.04f}, 0.16f), C::Circle(p - vec2{0.24f, 0.04f}, 0.16f),
         C::Polygon(p, {{0.0f, -0.12f}, {0.09f, -0.28f}, {-0.09f, -0.28f}}),
         C::Box(p - vec2{-0.12f, -0.62f}, {0.03f, 0.12f}),
         C::Box(p - vec2{0.12f, -0.62f}, {0.03f, 0.12f})});
    return C::Subtract(head, holes);
}

float Crown(vec2 p) {
    const float body = C::Polygon(p, {{-0.64f, -0.45f},
                                      {-0.7f, 0.42f},
                                      {-0.34f, 0.06f},
                                      {0.0f, 0.58f},
                                      {0.34f, 0.06f},
                                      {0.7f, 0.42f},
                                      {0.64f, -0.45f}});
    const float band = C::Box(p - vec2{0.0f, -0.56f}, {0.66f, 0.12f}, 0.03f);
    const float jewels =
        C::Union({C::Circle(p - vec2{-0.7f, 0.48f}, 0.1f), C::Circle(p - vec2{0.0f, 0.64f}, 0.1f),
                  C::Circle(p - vec2{0.7f, 0.48f}, 0.1f)});
    return C::Union({body, band, jewels});
}

// A diagonal slash that cuts a gap into the shape under it.
float Slashed(vec2 p, float shape) {
    const vec2 a{-0.72f, 0.72f};
    const vec2 b{0.72f, -0.72f};
    // The cut is wider than the line laid back into it (0.17 against 0.07). Without that clear
    // strip on both sides the slash would merge with a shape of the same colour.
    return C::Union({C::Subtract(shape, C::Segment(p, a, b, 0.17f)), C::Segment(p, a, b, 0.07f)});
}

// One painter per icon, in icon units (-1..1, y up).
void PaintExperience(C& c) {
    // Built once, outside the shape function, so it is not remade for every sampled point. The
    // lambda borrows it by reference and so must not be called after this painter returns.
    const auto star = C::StarPoints(4, 0.8f, 0.3f);
    c.FillOutlined([&](vec2 p) { return C::Polygon(p, star); },
                   Gradient({0.66f, 0.32f, 1.0f, 1.0f}, {0.35f, 0.97f, 1.0f, 1.0f}, -0.8f, 0.8f),
                   {0.2f, 0.07f, 0.45f, 1.0f}, kOutline);
    c.Fill([](vec2 p) { return C::Circle(p, 0.13f); }, {1.0f, 1.0f, 1.0f, 0.9f});
}

void PaintCoin(C& c) {
    c.FillOutlined([](vec2 p) { return C::Circle(p, 0.8f); }, kGoldDark, kGoldEdge, kOutline);
    // Laid over the darker disc, whose radius is 0.16 larger, so a rim stays visible; the order of
    // the fills matters.
    c.Fill([](vec2 p) { return C::Circle(p, 0.64f); }, Gradient(kGold, kGoldLight, -0.6f, 0.6f));
    const auto star = C::StarPoints(5, 0.36f, 0.16f);
    c.Fill([&](vec2 p) { return C::Polygon(p, star); }, kGoldDark);
}

void PaintHeart(C& c) {
    c.FillOutlined(
        [](vec2 p) {
            // Dividing the point enlarges the heart 1.35 times, and multiplying the result turns
            // it back into icon units. Without the second step the 0.06 outline would come out
            // about 0.08 wide.
            return Heart((p - vec2{0.0f, -0.7f}) / 1.35f) * 1.35f;
        },
        Gradient({0.82f, 0.1f, 0.2f, 1.0f}, {1.0f, 0.4f, 0.45f, 1.0f}, -0.7f, 0.7f),
        {0.4f, 0.03f, 0.08f, 1.0f}, kOutline);
    c.Fill([](vec2 p) { return C::Circle(p - vec2{-0.36f, 0.38f}, 0.12f); }, {1, 1, 1, 0.6f});
}

void PaintMana(C& c) {
    c.FillOutlined(Drop,
                   Gradient({0.08f, 0.25f, 0.85f, 1.0f}, {0.35f, 0.7f, 1.0f, 1.0f}, -0.8f, 0.6f),
                   {0.03f, 0.08f, 0.35f, 1.0f}, kOutline);
    c.Fill([](vec2 p) { return C::Circle(p - vec2{-0.22f, -0.22f}, 0.12f); }, {1, 1, 1, 0.6f});
}

void PaintBolt(C& c) {
    c.FillOutlined(
        [](vec2 p) {
            return C::Polygon(p, {{0.3f, 0.84f},
                                  {-0.46f, -0.06f},
                                  {0.1f, -0.06f},
                                  {-0.3f, -0.84f},
                                  {0.46f, 0.1f},
                                  {-0.1f, 0.1f}});
        },
        Gradient({1.0f, 0.7f, 0.1f, 1.0f}, {1.0f, 0.95f, 0.45f, 1.0f}, -0.8f, 0.8f),
        {0.5f, 0.3f, 0.0f, 1.0f}, kOutline);
}

void PaintPlay(C& c) {
    c.Fill(
        [](vec2 p) {
            // Subtracting from a distance moves the edge outward by that amount, which also rounds
            // the corners.
            return C::Polygon(p, {{-0.46f, 0.66f}, {0.7f, 0.0f}, {-0.46f, -0.66f}}) - 0.06f;
        },
        kWhite);
}

void PaintPause(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({C::Box(p - vec2{-0.32f, 0.0f}, {0.17f, 0.7f}, 0.06f),
                             C::Box(p - vec2{0.32f, 0.0f}, {0.17f, 0.7f}, 0.06f)});
        },
        kWhite);
}

void PaintPlus(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({C::Box(p, {0.74f, 0.17f}, 0.06f), C::Box(p, {0.17f, 0.74f}, 0.06f)});
        },
        kWhite);
}

void PaintMinus(C& c) {
    c.Fill([](vec2 p) { return C::Box(p, {0.74f, 0.17f}, 0.06f); }, kWhite);
}

void PaintLock(C& c) {
    c.Fill(
        [](vec2 p) {
            const float body = C::Box(p - vec2{0.0f, -0.3f}, {0.62f, 0.5f}, 0.12f);
            const float keyhole = C::Union({C::Circle(p - vec2{0.0f, -0.2f}, 0.12f),
                                            C::Box(p - vec2{0.0f, -0.42f}, {0.05f, 0.17f})});
            // The arc ends at (-0.38, 0.2) and (0.38, 0.2), where the two straight legs take over
            // and run down into the body.
            const float shackle =
                C::Union({C::Arc(p - vec2{0.0f, 0.2f}, 0.38f, glm::half_pi<float>(), 0.1f),
                          C::Segment(p, {-0.38f, 0.2f}, {-0.38f, -0.1f}, 0.1f),
                          C::Segment(p, {0.38f, 0.2f}, {0.38f, -0.1f}, 0.1f)});
            return C::Union({C::Subtract(body, keyhole), shackle});
        },
        kWhite);
}

void PaintGear(C& c) {
    c.Fill(Gear, kWhite);
}

void PaintSpeaker(C& c) {
    c.Fill(
        [](vec2 p) {
            // An arc is centred on the upward direction, as the lock's shackle shows. Turning the
            // point a quarter turn first makes the sound waves open to the right, away from the
            // speaker.
            const vec2 q = C::Rotate(p - vec2{0.06f, 0.0f}, glm::half_pi<float>());
            return C::Union(
                {Speaker(p), C::Arc(q, 0.34f, 0.8f, 0.07f), C::Arc(q, 0.62f, 0.8f, 0.07f)});
        },
        kWhite);
}

void PaintSpeakerOff(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({Speaker(p), C::Segment(p, {0.2f, 0.28f}, {0.74f, -0.28f}, 0.08f),
                             C::Segment(p, {0.2f, -0.28f}, {0.74f, 0.28f}, 0.08f)});
        },
        kWhite);
}

void PaintNote(C& c) {
    c.Fill(Note, kWhite);
}

void PaintNoteOff(C& c) {
    c.Fill([](vec2 p) { return Slashed(p, Note(p)); }, kWhite);
}

void PaintCross(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({C::Segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.14f),
                             C::Segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.14f)});
        },
        kWhite);
}

void PaintCheck(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({C::Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.45f}, 0.14f),
                             C::Segment(p, {-0.18f, -0.45f}, {0.66f, 0.5f}, 0.14f)});
        },
        kWhite);
}

void PaintArrowUp(C& c) {
    c.Fill(
        [](vec2 p) {
            // The grown head reaches down to y = 0.07 and the shaft starts at 0.14, so they
            // overlap and leave no seam.
            return C::Union({C::Polygon(p, {{0.0f, 0.8f}, {0.66f, 0.1f}, {-0.66f, 0.1f}}) - 0.03f,
                             C::Box(p - vec2{0.0f, -0.34f}, {0.2f, 0.48f}, 0.04f)});
        },
        kWhite);
}

void PaintShield(C& c) {
    c.Fill(
        [](vec2 p) {
            const float shield = Shield(p);
            return C::Subtract(shield, std::abs(shield + 0.17f) - 0.045f);
        },
        kWhite);
}

void PaintTarget(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({C::Ring(p, 0.7f, 0.1f), C::Ring(p, 0.4f, 0.1f), C::Circle(p, 0.14f)});
        },
        kWhite);
}

void PaintClock(C& c) {
    c.Fill(
        [](vec2 p) {
            return C::Union({C::Ring(p, 0.72f, 0.09f),
                             C::Segment(p, {0.0f, 0.0f}, {0.0f, 0.48f}, 0.07f),
                             C::Segment(p, {0.0f, 0.0f}, {0.32f, -0.18f}, 0.07f)});
        },
        kWhite);
}

void PaintCrown(C& c) {
    c.FillOutlined(Crown, Gradient(kGold, kGoldLight, -0.6f, 0.6f), kGoldEdge, kOutline);
}

void PaintSkull(C& c) {
    c.Fill(Skull, kWhite);
}

void PaintSword(C& c) {
    c.Fill(Sword, kWhite);
}

void PaintRing(C& c) {
    c.Fill([](vec2 p) { return C::Ring(p, 0.72f, 0.1f); }, kWhite);
}

// The glyphs' shapes, as the arena's meshes draw them (a triangle with its point up).
float GlyphShapeAt(GlyphShape shape, vec2 p) {
    switch (shape) {
        case GlyphShape::Circle:
            return C::Circle(p, 0.66f);
        case GlyphShape::Triangle:
            return C::Polygon(p, {{0.0f, 0.7f}, {0.76f, -0.6f}, {-0.76f, -0.6f}});
        case GlyphShape::Square:
            return C::Box(p, {0.58f, 0.58f});
        case GlyphShape::Diamond:
            return C::Polygon(p, {{0.0f, 0.78f}, {0.78f, 0.0f}, {0.0f, -0.78f}, {-0.78f, 0.0f}});
    }
    // Reached only by a value outside the four cases; it falls back to the circle, as GlyphIcon
    // does.
    return C::Circle(p, 0.66f);
}

// The colour is a template argument so that each instance is a plain function without state, which
// is what the painter table can hold.
template <ColorType kColor>
void PaintGlyph(C& c) {
    const GlyphShape shape = ColorGlyph::ShapeOf(kColor);
    c.FillOutlined([shape](vec2 p) { return GlyphShapeAt(shape, p); },
                   ColorGlyph::FillColor(kColor), {0.02f, 0.03f, 0.06f, 1.0f}, 0.12f);
}

}  // namespace

GameIcon GlyphIcon(ColorType color) {
    switch (ColorGlyph::ShapeOf(color)) {
        case GlyphShape::Circle:
            return GameIcon::GlyphCircle;
        case GlyphShape::Triangle:
            return GameIcon::GlyphTriangle;
        case GlyphShape::Square:
            return GameIcon::GlyphSquare;
        case GlyphShape::Diamond:
            return GameIcon::GlyphDiamond;
    }
    return GameIcon::GlyphCircle;
}

void RegisterGameIcons(engine::Engine& e) {
    struct Entry {
        GameIcon icon;
        void (*paint)(C&);
    };
    // The glyph rows rely on ColorGlyph::ShapeOf: Green must map to the circle, Magenta to the
    // triangle, Red to the square and Blue to the diamond. If that mapping changes, these rows
    // must change with it, or an icon is painted in another shape than its name says.
    static constexpr Entry kPainters[] = {
        {GameIcon::Experience, PaintExperience},
        {GameIcon::Coin, PaintCoin},
        {GameIcon::Heart, PaintHeart},
        {GameIcon::Mana, PaintMana},
        {GameIcon::Bolt, PaintBolt},
        {GameIcon::Play, PaintPlay},
        {GameIcon::Pause, PaintPause},
        {GameIcon::Plus, PaintPlus},
        {GameIcon::Minus, PaintMinus},
        {GameIcon::Lock, PaintLock},
        {GameIcon::Gear, PaintGear},
        {GameIcon::Speaker, PaintSpeaker},
        {GameIcon::SpeakerOff, PaintSpeakerOff},
        {GameIcon::Note, PaintNote},
        {GameIcon::NoteOff, PaintNoteOff},
        {GameIcon::Cross, PaintCross},
        {GameIcon::Check, PaintCheck},
        {GameIcon::ArrowUp, PaintArrowUp},
        {GameIcon::Shield, PaintShield},
        {GameIcon::Target, PaintTarget},
        {GameIcon::Clock, PaintClock},
        {GameIcon::Crown, PaintCrown},
        {GameIcon::Skull, PaintSkull},
        {GameIcon::Sword, PaintSword},
        {GameIcon::Ring, PaintRing},
        {GameIcon::GlyphCircle, PaintGlyph<ColorType::Green>},
        {GameIcon::GlyphTriangle, PaintGlyph<ColorType::Magenta>},
        {GameIcon::GlyphSquare, PaintGlyph<ColorType::Red>},
        {GameIcon::GlyphDiamond, PaintGlyph<ColorType::Blue>},
    };
    // Compares the number of rows only, so a new icon needs its own row and no icon may be listed
    // twice.
    static_assert(std::size(kPainters) == kGameIconCount, "every icon has a painter");
    engine::IconSet& icons = engine::IconSet::Install(e);
    for (const Entry& entry : kPainters) {
        icons.Register(IconIndex(entry.icon), entry.paint);
    }
}

}  // namespace quadrant
