#pragma once
// What the user interface draws, gathered by the UI system and handed with the 3D
// frame to a renderer backend. Plain data in screen pixels with the origin at the
// top-left corner; items keep the order they were added in, later ones on top.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct UiRectDraw {
    glm::vec2 min{0.0f};  // top-left
    glm::vec2 max{0.0f};  // bottom-right
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;  // pixels; rounded panels and buttons
    int icon = -1;              // >= 0: draw registered icon number `icon` instead of a flat rect
};

struct UiTextDraw {
    std::string text;  // UTF-8; "<sprite=N>" draws registered icon N inline at text height
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};     // the box the text is laid out in (one line or wrapped)
    float fontSize = 32.0f;  // pixels
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = false;
};

struct UiDraw {
    enum class Kind : std::uint8_t { Rect, Text } kind = Kind::Rect;
    UiRectDraw rect;
    UiTextDraw text;
};

}  // namespace engine
