#pragma once
// A flat mark that names a colour by its shape, so no information is carried by colour
// alone: Green is a circle, Magenta a triangle, Red a square, Blue a diamond. The shape
// is filled with a light tint of its colour over a dark rim, so it reads on the dark
// board and against bright glows alike. It lies in its object's local XY plane, its
// face toward local -Z (a billboard turns that face to the camera; a mark on the floor
// is tipped so it faces up). Until it is given a colour it shows nothing.
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/arena/ColorType.h"

namespace quadrant {

enum class GlyphShape { Circle, Triangle, Square, Diamond };

class ColorGlyph : public engine::Component {
public:
    static GlyphShape ShapeOf(ColorType color);

    // Set by the template: the tinted shape and the rim behind it.
    engine::Ref<engine::MeshRenderer> _fill;
    engine::Ref<engine::MeshRenderer> _rim;

    void SetColorType(ColorType color);
    bool HasColor() const { return _hasColor; }
    ColorType GetColorType() const { return _color; }

    // The fill's colour for `color`: its display colour lightened toward white.
    static glm::vec4 FillColor(ColorType color);

private:
    ColorType _color = ColorType::Green;
    bool _hasColor = false;
};

}  // namespace quadrant
