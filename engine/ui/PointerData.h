#pragma once
// What a widget learns about the pointer that pressed it.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

struct PointerData {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin top-left
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // movement since the last frame
    // The pointer is over the control that took the press (the topmost control under
    // it is that one). On release this is what decides a click.
    bool over = false;
    bool canceled = false;
};

}  // namespace engine
