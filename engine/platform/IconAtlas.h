#pragma once
// The built-in icons painted once into an RGBA atlas (premultiplied alpha, one square
// cell each, a transparent margin around every icon so mipmaps do not bleed). Coloured
// icons (experience, coin, heart, mana, bolt, crown) carry their own colours; the
// others are white so a UI colour can tint them.
#include <glm/glm.hpp>

#include "engine/render/Icons.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class IconCanvas;

class IconAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 8;
    static constexpr int kRows = (kIconCount + kColumns - 1) / kColumns;

    IconAtlas();
    // Painted once per process on first use.
    static const IconAtlas& Shared();

    const PixelImage& Pixels() const { return image_; }
    // Texture rectangle of an icon: (u0, v0, u1, v1); icon numbers outside the set wrap
    // to a valid one rather than failing.
    glm::vec4 Uv(int icon) const;
    glm::ivec2 CellOrigin(int icon) const;

private:
    static void Paint(Icon icon, IconCanvas& canvas);
    PixelImage image_;
};

}  // namespace engine
