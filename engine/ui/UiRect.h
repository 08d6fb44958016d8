#pragma once
// An axis-aligned rectangle with the origin at the top-left corner and y growing
// downwards, in canvas units or pixels depending on who hands it out.
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};  // top-left
    glm::vec2 max{0.0f};  // bottom-right

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Half-open, so two rectangles that share an edge never both contain a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

}  // namespace engine
