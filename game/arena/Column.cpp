/*
 * Spreads one side's colour over a mesh, a light, accent strips and glyphs. The renderers share a
 * single property block, and the mesh and light are looked up here if a colour arrives before the
 * start has found them.
 */
#include "game/arena/Column.h"

#include "engine/render/MaterialPropertyBlock.h"

namespace quadrant {

void Column::FindParts() {
    _meshRenderer =
        engine::Ref<engine::MeshRenderer>(GetObject().GetComponent<engine::MeshRenderer>());
    _spotLight = engine::Ref<engine::Light>(GetObject().GetComponentInChildren<engine::Light>());
}

void Column::SetColor(ColorType color) {
    if (!_meshRenderer && !_spotLight)
        FindParts();
    engine::MaterialPropertyBlock block;
    const auto index = static_cast<std::size_t>(color);
    // A value past the table leaves the light as it was and hands the renderers a block with no
    // glow colour in it.
    if (index < _colors.size()) {
        static const std::array<glm::vec4, 4> kGlow{glm::vec4(0, 1, 0, 1), glm::vec4(1, 0, 1, 1),
                                                    glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
        if (_spotLight)
            _spotLight->color = _colors[index];
        block.SetColor("_EmissionColor", kGlow[index]);
    }
    if (_meshRenderer)
        _meshRenderer->SetPropertyBlock(block);
    for (const auto& accent : _accents) {
        if (accent)
            accent->SetPropertyBlock(block);
    }
    for (const auto& glyph : _glyphs) {
        if (glyph)
            glyph->SetColorType(color);
    }
}

}  // namespace quadrant
