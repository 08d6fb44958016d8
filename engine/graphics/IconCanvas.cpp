/*
 * Paints antialiased shapes into one square cell of a premultiplied RGBA image. A shape is a
 * function returning the signed distance from a point to its edge, negative inside, in units where
 * the cell spans -1 to 1 with y up. The static distance functions are the building blocks of such
 * shapes. Fill turns distances into pixel coverage and Blend composites the paint over what is
 * already there, so the order of fills decides what lies on top.
 */
#include "engine/graphics/IconCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The stride counts pixels, not bytes; Blend multiplies by 4 after adding the column.
IconCanvas::IconCanvas(std::vector<std::uint8_t>& rgba, int stride, glm::ivec2 origin, int cell)
    : rgba_(rgba), stride_(stride), origin_(origin), cell_(cell) {}

void IconCanvas::Fill(const Shape& shape, glm::vec4 color) {
    Fill(shape, [color](glm::vec2) { return color; });
}

void IconCanvas::Fill(const Shape& shape, const Paint& paint) {
    // Tiles whose centre lies farther from the shape than their half diagonal hold no
    // part of it (distances of unions and cut-outs never overestimate), so whole tiles
    // are skipped. That keeps painting the atlas quick in unoptimised builds too.
    constexpr int kTile = 8;
    const float unitsPerPixel = 2.0f / static_cast<float>(cell_);
    // Half the diagonal of an 8-pixel tile is about 5.66 pixels; the extra pixel keeps tiles that
    // hold just the soft edge. In a 128-pixel cell the reach is 6.66 * 2 / 128, about 0.104 units.
    const float tileReach = (static_cast<float>(kTile) * 0.7072f + 1.0f) * unitsPerPixel;
    const auto toUnits = [&](float x, float y) {
        // Pixel rows run down while shape space has y up, so pixel corner (0, 0) maps to (-1, 1).
        return glm::vec2{x * unitsPerPixel - 1.0f, 1.0f - y * unitsPerPixel};
    };
    for (int ty = 0; ty < cell_; ty += kTile) {
        for (int tx = 0; tx < cell_; tx += kTile) {
            const float half = static_cast<float>(kTile) * 0.5f;
            if (shape(toUnits(static_cast<float>(tx) + half, static_cast<float>(ty) + half)) >
                tileReach) {
                continue;
            }
            for (int y = ty; y < std::min(ty + kTile, cell_); ++y) {
                for (int x = tx; x < std::min(tx + kTile, cell_); ++x) {
                    const glm::vec2 p =
                        toUnits(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // Dividing by unitsPerPixel gives the distance in pixels, which makes a ramp
                    // one pixel wide: 0.5 on the edge, 0.25 a quarter pixel outside, and full from
                    // half a pixel inside.
                    Blend(x, y, std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f), paint, p);
                }
            }
        }
    }
}

void IconCanvas::Blend(int x, int y, float coverage, const Paint& paint, glm::vec2 p) {
    if (coverage <= 0.0f) {
        return;
    }
    const glm::vec4 color = paint(p);
    const float alpha = color.w * coverage;
    const std::size_t at = (static_cast<std::size_t>(origin_.y + y) * stride_ + origin_.x + x) * 4;
    // Source over destination, both premultiplied.
    for (int c = 0; c < 4; ++c) {
        // Paint colours carry straight alpha and are premultiplied here: red 1 with alpha 0.5 at
        // coverage 0.5 adds 0.25 to both red and alpha.
        const float src = c < 3 ? color[c] * alpha : alpha;
        const float dst = static_cast<float>(rgba_[at + c]) / 255.0f;
        const float out = std::clamp(src + dst * (1.0f - alpha), 0.0f, 1.0f);
        rgba_[at + c] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }
}

void IconCanvas::FillOutlined(const Shape& shape, const Paint& paint, glm::vec4 outline,
                              float width) {
    // Subtracting width grows the shape outwards. The shape is then painted on top, so an opaque
    // fill leaves just the outer band visible, while a translucent one lets the outline colour
    // through.
    Fill([&](glm::vec2 p) { return shape(p) - width; }, outline);
    Fill(shape, paint);
}

void IconCanvas::FillOutlined(const Shape& shape, glm::vec4 color, glm::vec4 outline, float width) {
    FillOutlined(
        shape, [color](glm::vec2) { return color; }, outline, width);
}

float IconCanvas::Circle(glm::vec2 p, float radius) {
    return glm::length(p) - radius;
}

float IconCanvas::Box(glm::vec2 p, glm::vec2 halfSize, float cornerRadius) {
    // halfSize includes the rounding. For p (0.7, 0), halfSize (0.5, 0.5) and radius 0.1, q is
    // (0.3, -0.4) and the result 0.3 + 0 - 0.1 = 0.2. The min term gives the negative depth
    // inside.
    const glm::vec2 q = glm::abs(p) - halfSize + cornerRadius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float IconCanvas::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Clamping to the ends gives round caps. The points a and b must differ, or this divides zero
    // by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Exact distance to a simple polygon: the nearest edge gives the distance, a winding
// test over the same edges gives the sign.
float IconCanvas::Polygon(glm::vec2 p, const glm::vec2* v, std::size_t count) {
    // Distances stay squared until the return, which saves a root per edge. At least one vertex is
    // required, and neighbouring vertices must differ.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = count - 1; i < count; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge that crosses p's height on one side of p; an odd number of
        // flips means inside. Pairing >= with < counts a vertex at exactly that height once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

float IconCanvas::Ring(glm::vec2 p, float radius, float halfWidth) {
    return std::abs(glm::length(p) - radius) - halfWidth;
}

float IconCanvas::Arc(glm::vec2 p, float radius, float halfAngle, float halfWidth) {
    const glm::vec2 sc{std::sin(halfAngle), std::cos(halfAngle)};
    // The arc is centred on +y and symmetric, so the right half suffices. Past halfAngle the
    // distance is to the end point sc * radius, which rounds the ends.
    p.x = std::abs(p.x);
    const float d = (sc.y * p.x > sc.x * p.y) ? glm::length(p - sc * radius)
                                              : std::abs(glm::length(p) - radius);
    return d - halfWidth;
}

std::vector<glm::vec2> IconCanvas::StarPoints(int points, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Five points give ten vertices 36 degrees apart, alternating between outer and inner
        // radius.
        const float angle = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        // Clockwise from the top tip.
        v.push_back({r * std::sin(angle), r * std::cos(angle)});
    }
    return v;
}

// Turns counter-clockwise with y up. Applied to the sample point, it turns the drawn shape the
// other way.
glm::vec2 IconCanvas::Rotate(glm::vec2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float IconCanvas::Union(std::initializer_list<float> distances) {
    // The nearest shape decides, so a point inside any of them is inside the union. The list must
    // not be empty, as its minimum is dereferenced.
    return *std::min_element(distances.begin(), distances.end());
}

}  // namespace engine
