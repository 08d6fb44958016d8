/*
 * Paints a list of icons in parallel into a grid of square cells and maps icon numbers to cells
 * and texture rectangles.
 */
#include "engine/graphics/IconAtlas.h"

#include <algorithm>

#include "engine/core/ParallelFor.h"
#include "engine/graphics/IconCanvas.h"

namespace engine {

IconAtlas::IconAtlas(const std::vector<IconPainter>& painters)
    : painted_(painters.size(), false), count_(static_cast<int>(painters.size())) {
    // Rounds up, so 17 icons give (17 + 7) / 8 = 3 rows; at least one row keeps the image from
    // being empty and Uv from dividing by zero.
    const int rows = std::max((count_ + kColumns - 1) / kColumns, 1);
    image_.width = kCell * kColumns;
    image_.height = kCell * rows;
    image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    // Every icon paints its own cell only, so the icons are painted side by side: the
    // atlas is painted while the first frame waits for it.
    std::vector<char> painted(painters.size(), 0);
    ParallelFor(count_, [&](int i) {
        const IconPainter& paint = painters[static_cast<std::size_t>(i)];
        if (!paint) {
            return;
        }
        IconCanvas canvas(image_.rgba, image_.width, CellOrigin(i), kCell);
        paint(canvas);
        painted[static_cast<std::size_t>(i)] = 1;
    });
    // Copied after the loop because vector<bool> packs several flags into one byte, where parallel
    // writes would race.
    for (std::size_t i = 0; i < painted.size(); ++i)
        painted_[i] = painted[i] != 0;
}

bool IconAtlas::Has(int icon) const {
    return icon >= 0 && icon < count_ && painted_[static_cast<std::size_t>(icon)];
}

glm::ivec2 IconAtlas::CellOrigin(int icon) const {
    // Numbers out of range get the nearest valid cell, so check Has first. Icon 10 sits in column
    // 2, row 1, at pixel (256, 128).
    const int i = std::clamp(icon, 0, std::max(count_ - 1, 0));
    return {(i % kColumns) * kCell, (i / kColumns) * kCell};
}

glm::vec4 IconAtlas::Uv(int icon) const {
    const glm::vec2 origin = CellOrigin(icon);
    const glm::vec2 size{static_cast<float>(image_.width), static_cast<float>(image_.height)};
    const glm::vec2 lo = origin / size;
    const glm::vec2 hi = (origin + static_cast<float>(kCell)) / size;
    return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace engine
