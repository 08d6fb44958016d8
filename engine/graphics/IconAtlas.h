#pragma once
// Icons painted once into an RGBA atlas (premultiplied alpha, one square cell each, a
// transparent margin around every icon so mipmaps do not bleed). The atlas knows no
// icon of its own: it paints the painters it is given, cell N for icon number N.
#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/graphics/RenderBackend.h"

namespace engine {

class IconCanvas;

// Paints one icon into its cell.
using IconPainter = std::function<void(IconCanvas&)>;

class IconAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 8;

    // painters[N] paints icon N; an empty painter leaves its cell clear.
    explicit IconAtlas(const std::vector<IconPainter>& painters);

    const PixelImage& Pixels() const { return image_; }
    // Icon numbers 0 .. Count() - 1 have a cell.
    int Count() const { return count_; }
    // Whether icon `icon` was painted (numbers without a painter draw nothing).
    bool Has(int icon) const;
    // Texture rectangle of an icon's cell: (u0, v0, u1, v1).
    glm::vec4 Uv(int icon) const;
    glm::ivec2 CellOrigin(int icon) const;

private:
    PixelImage image_;
    std::vector<bool> painted_;
    int count_ = 0;
};

}  // namespace engine
