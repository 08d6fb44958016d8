/*
 * Turns an image into flat rectangles for the renderer, appended in the order they should be
 * drawn. Invisible or empty images append nothing, an icon skips the fill shapes, and straight
 * fills just move one edge of the rectangle. A radial fill goes through more steps: the swept
 * sector becomes a polygon, the polygon is cut by horizontal lines, and each inside span becomes a
 * thin strip.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

void PushRect(const UiRect& r, glm::vec4 color, float radius, int icon, std::vector<UiDraw>& out) {
    UiDraw d;
    d.kind = UiDraw::Kind::Rect;
    d.rect.min = r.min;
    d.rect.max = r.max;
    d.rect.color = color;
    d.rect.cornerRadius = radius;
    d.rect.icon = icon;
    out.push_back(std::move(d));
}

UiRect CenteredSquare(const UiRect& r) {
    const float side = std::min(r.Size().x, r.Size().y);
    const glm::vec2 half(side * 0.5f);
    return UiRect{r.Center() - half, r.Center() + half};
}

// Clockwise angle from twelve o'clock of the direction (dx, dy), y down, in [0, 2pi).
float ClockAngle(glm::vec2 d) {
    // Swapping the arguments and negating y puts zero at the top: straight up (0, -1) gives 0,
    // right (1, 0) gives pi/2.
    const float a = std::atan2(d.x, -d.y);
    return a < 0.0f ? a + 2.0f * std::numbers::pi_v<float> : a;
}

// The filled sector clipped to the rectangle, as a polygon: centre, twelve o'clock,
// the corners it sweeps past, and the point where the sweep ends.
std::vector<glm::vec2> SectorPolygon(const UiRect& r, float sweep) {
    const glm::vec2 c = r.Center();
    std::vector<glm::vec2> poly{c, glm::vec2(c.x, r.min.y)};
    const glm::vec2 corners[] = {{r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}, r.min};
    for (const glm::vec2& corner : corners) {
        // On a square the corners lie at 45, 135, 225 and 315 degrees, so a half sweep adds the
        // two right-hand ones and then ends at the middle of the bottom edge.
        if (ClockAngle(corner - c) < sweep)
            poly.push_back(corner);
    }
    const glm::vec2 dir(std::sin(sweep), -std::cos(sweep));
    const glm::vec2 half = r.Size() * 0.5f;
    // The nearer of the two side distances is where the ray leaves the rectangle; the huge value
    // takes an axis the ray hardly moves along out of the choice.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    poly.push_back(c + dir * std::min(tx, ty));
    return poly;
}

// Where the horizontal line at `y` crosses the polygon, sorted: pairs are inside spans.
std::vector<float> Crossings(const std::vector<glm::vec2>& poly, float y) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i];
        const glm::vec2 b = poly[(i + 1) % poly.size()];
        // Half-open in y, so a corner shared by two edges is not counted twice and crossings stay
        // paired. Horizontal edges fail both tests, which also keeps the division away from zero.
        if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
            xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

}  // namespace

void Image::Draw(const WidgetState& state, std::vector<UiDraw>& out) const {
    const glm::vec4 c = FinalColor(state, color);
    if (c.w <= 0.0f)
        return;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill != ImageFill::None && amount <= 0.0f)
        return;
    UiRect r = state.Visual();
    const glm::vec2 px = state.PixelScale();
    const float radius = cornerRadius * std::min(px.x, px.y);
    if (icon >= 0) {
        PushRect(preserveAspect ? CenteredSquare(r) : r, c, radius, icon, out);
        return;
    }
    if (fill == ImageFill::None || amount >= 1.0f) {
        PushRect(r, c, radius, -1, out);
    } else if (fill == ImageFill::Horizontal) {
        r.max.x = r.min.x + r.Size().x * amount;
        PushRect(r, c, radius, -1, out);
    } else if (fill == ImageFill::Vertical) {
        // y grows downwards, so the bottom stays put and the top moves: from 0 to 100 at 0.25, the
        // top goes to 75.
        r.min.y = r.max.y - r.Size().y * amount;
        PushRect(r, c, radius, -1, out);
    } else {
        DrawRadial(r, c, amount, out);
    }
}

void Image::DrawRadial(const UiRect& r, glm::vec4 c, float amount, std::vector<UiDraw>& out) const {
    const auto poly = SectorPolygon(r, amount * 2.0f * std::numbers::pi_v<float>);
    // About one strip per three pixels: smooth enough for a cooldown sweep.
    const int rows = std::clamp(static_cast<int>(r.Size().y / 3.0f), 1, 48);
    const float h = r.Size().y / static_cast<float>(rows);
    for (int i = 0; i < rows; ++i) {
        const float y0 = r.min.y + h * static_cast<float>(i);
        const auto xs = Crossings(poly, y0 + h * 0.5f);
        // Past three quarters of a turn the polygon is notched at the top, and one line can cut
        // two separate spans.
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            if (xs[k + 1] > xs[k])
                PushRect(UiRect{{xs[k], y0}, {xs[k + 1], y0 + h}}, c, 0.0f, -1, out);
        }
    }
}

}  // namespace engine
