#pragma once
// Named anchor points for Widget::Place and friends: fractions of the parent
// rectangle, (0, 0) its top-left corner and (1, 1) its bottom-right one.
#include <glm/glm.hpp>

namespace engine {

struct UiAnchor {
    static inline const glm::vec2 TopLeft{0.0f, 0.0f};
    static inline const glm::vec2 Top{0.5f, 0.0f};
    static inline const glm::vec2 TopRight{1.0f, 0.0f};
    static inline const glm::vec2 Left{0.0f, 0.5f};
    static inline const glm::vec2 Center{0.5f, 0.5f};
    static inline const glm::vec2 Right{1.0f, 0.5f};
    static inline const glm::vec2 BottomLeft{0.0f, 1.0f};
    static inline const glm::vec2 Bottom{0.5f, 1.0f};
    static inline const glm::vec2 BottomRight{1.0f, 1.0f};
};

}  // namespace engine
