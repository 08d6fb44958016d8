#pragma once
// A small vector painter for icons: shapes are signed distance functions
// in icon units (-1..1, y up), filled with anti-aliased edges and composited in
// premultiplied alpha into one square cell of an RGBA image.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

using Shape = std::function<float(glm::vec2)>;      // signed distance, < 0 inside
using Paint = std::function<glm::vec4(glm::vec2)>;  // straight-alpha colour at a point

class IconCanvas {
public:
    // Paints into the square cell at `origin` (pixels) of side `cell` in an RGBA image
    // `stride` pixels wide.
    IconCanvas(std::vector<std::uint8_t>& rgba, int stride, glm::ivec2 origin, int cell);

    void Fill(const Shape& shape, glm::vec4 color);
    void Fill(const Shape& shape, const Paint& paint);
    // The shape grown by `width` in a darker tone first, then the shape: outlined fills
    // keep coloured icons readable on any background.
    void FillOutlined(const Shape& shape, const Paint& paint, glm::vec4 outline, float width);
    void FillOutlined(const Shape& shape, glm::vec4 color, glm::vec4 outline, float width);

    // Distance functions.
    static float Circle(glm::vec2 p, float radius);
    static float Box(glm::vec2 p, glm::vec2 halfSize, float cornerRadius = 0.0f);
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
    static float Polygon(glm::vec2 p, const glm::vec2* points, std::size_t count);
    static float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points) {
        return Polygon(p, points.begin(), points.size());
    }
    static float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
        return Polygon(p, points.data(), points.size());
    }
    static float Ring(glm::vec2 p, float radius, float halfWidth);
    // An arc of a ring centred on +Y spanning `halfAngle` radians each way, round caps.
    static float Arc(glm::vec2 p, float radius, float halfAngle, float halfWidth);
    // A star of `points` tips between radii `inner` and `outer`, first tip up.
    static std::vector<glm::vec2> StarPoints(int points, float outer, float inner);

    static glm::vec2 Rotate(glm::vec2 p, float radians);
    static float Union(std::initializer_list<float> distances);
    static float Subtract(float shape, float hole) { return glm::max(shape, -hole); }

private:
    void Blend(int x, int y, float coverage, const Paint& paint, glm::vec2 p);

    std::vector<std::uint8_t>& rgba_;
    int stride_;
    glm::ivec2 origin_;
    int cell_;
};

}  // namespace engine
