#pragma once
// A light column at one side of the arena: it glows in the side's colour and its spot
// light shines in that colour's light tone. The glyphs it is given show the colour by
// shape, and its accents (the side's gate strip) glow with it.
#include <glm/glm.hpp>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/arena/ColorGlyph.h"
#include "game/arena/ColorType.h"

namespace quadrant {

class Column : public engine::Component {
public:
    // The light colour per side colour, in ColorType order; set in the scene.
    std::array<glm::vec4, 4> _colors{};
    std::vector<engine::Ref<ColorGlyph>> _glyphs;
    std::vector<engine::Ref<engine::MeshRenderer>> _accents;

    void SetColor(ColorType color);

protected:
    void OnStart() override { FindParts(); }

private:
    void FindParts();

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Light> _spotLight;
};

}  // namespace quadrant
