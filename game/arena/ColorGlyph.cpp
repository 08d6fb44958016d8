#include "game/arena/ColorGlyph.h"

#include <cmath>

#include "game/core/Helpers.h"

namespace quadrant {
namespace {

using engine::MeshKind;

constexpr float kThickness = 0.04f;
constexpr float kRimWidth = 0.09f;  // of a glyph one unit tall
constexpr float kRimDepth = 0.05f;  // the rim sits this far behind the fill

// One shape in the glyph's plane: the mesh, its local scale and turn, where its centre
// sits and where the centre of its largest inscribed circle is, with that circle's
// radius. The rim is the same mesh grown about that circle's centre by the rim width,
// which gives an even border for every shape.
struct Layout {
    MeshKind mesh;
    glm::vec3 scale;
    glm::vec3 euler;
    glm::vec2 centre;
    glm::vec2 incentre;
    float inradius;
    int thinAxis = 2;  // the local scale axis that becomes the depth
};

Layout LayoutOf(GlyphShape shape) {
    switch (shape) {
        case GlyphShape::Circle:
            // A disc: a cylinder laid with its axis along the view.
            return {MeshKind::Cylinder, {0.86f, kThickness, 0.86f}, {90, 0, 0}, {}, {}, 0.43f, 1};
        case GlyphShape::Triangle: {
            // A cone flattened along the view shows a triangle with its point up.
            const float base = 1.0f;
            const float height = 0.9f;
            const float side = std::sqrt(0.25f * base * base + height * height);
            const float inradius = base * height / (base + 2.0f * side);
            return {MeshKind::Cone,
                    {base, height, kThickness},
                    {},
                    {},
                    {0.0f, -0.5f * height + inradius},
                    inradius};
        }
        case GlyphShape::Square:
            return {MeshKind::Cube, {0.74f, 0.74f, kThickness}, {}, {}, {}, 0.37f};
        case GlyphShape::Diamond:
            return {MeshKind::Cube, {0.64f, 0.64f, kThickness}, {0, 0, 45}, {}, {}, 0.32f};
    }
    return {MeshKind::Cube, {0.74f, 0.74f, kThickness}, {}, {}, {}, 0.37f};
}

void Place(engine::MeshRenderer& r, MeshKind mesh, glm::vec3 scale, glm::vec3 euler,
           glm::vec3 position) {
    r.mesh = mesh;
    engine::Transform& t = r.GetTransform();
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    t.SetLocalPosition(position);
    r.visible = true;
}

}  // namespace

GlyphShape ColorGlyph::ShapeOf(ColorType color) {
    switch (color) {
        case ColorType::Green:
            return GlyphShape::Circle;
        case ColorType::Magenta:
            return GlyphShape::Triangle;
        case ColorType::Red:
            return GlyphShape::Square;
        case ColorType::Blue:
            return GlyphShape::Diamond;
    }
    return GlyphShape::Circle;
}

glm::vec4 ColorGlyph::FillColor(ColorType color) {
    const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(color);
    return {glm::mix(glm::vec3(rgb), glm::vec3(1.0f), 0.35f), 1.0f};
}

void ColorGlyph::SetColorType(ColorType color) {
    if (_hasColor && color == _color)
        return;
    _color = color;
    _hasColor = true;
    const Layout l = LayoutOf(ShapeOf(color));
    if (_fill) {
        Place(*_fill, l.mesh, l.scale, l.euler, glm::vec3(l.centre, 0.0f));
        _fill->SetColor("_BaseColor", FillColor(color));
    }
    if (_rim) {
        const float grow = (l.inradius + kRimWidth) / l.inradius;
        glm::vec3 scale = l.scale * grow;
        scale[l.thinAxis] = kThickness;
        const glm::vec2 centre = l.incentre + (l.centre - l.incentre) * grow;
        Place(*_rim, l.mesh, scale, l.euler, glm::vec3(centre, kRimDepth));
    }
}

}  // namespace quadrant
