#pragma once
// A light column at one side of the arena: it glows in the side's colour and its spot
// light shines in that colour's light tone.
#include <glm/glm.hpp>

#include <array>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/arena/ColorType.h"

namespace quadrant {

class Column : public engine::Component {
public:
    // The light colour per side colour, in ColorType order; set in the scene.
    std::array<glm::vec4, 4> _colors{};

    void SetColor(ColorType color);

protected:
    void OnStart() override { FindParts(); }

private:
    void FindParts();

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Light> _spotLight;
};

}  // namespace quadrant
