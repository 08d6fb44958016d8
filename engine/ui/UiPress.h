#pragma once
// Where a finger goes to press a control by name, as a person would press it: the
// centre of a control of the survey (a button, a toggle, a slider, or a window's close
// control), which must be visible, interactable and on top there. A name that the
// survey does not list falls back to the active widget object of that name. Scripts'
// press command and the bot both press through this.
#include <glm/glm.hpp>

#include <string>

namespace engine {

class Engine;

struct PressPoint {
    bool ok = false;
    glm::vec2 point{0.0f};  // window pixels, when ok
    std::string why;        // why the press cannot be made, when not ok
};

PressPoint FindPressPoint(Engine& engine, const std::string& name);

}  // namespace engine
