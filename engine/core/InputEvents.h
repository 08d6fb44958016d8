#pragma once
// Raw pointer events as a platform backend reports them, before the engine's input
// state turns them into per-frame button and touch information.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class PointerAction : std::uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    // Finger id for touches; kMousePointerId for the mouse.
    std::int64_t id = 0;
    glm::vec2 position{0.0f};  // window pixels, origin top-left
    bool isMouse = false;      // primary mouse button (also reported as a touch)
};

inline constexpr std::int64_t kMousePointerId = -1;

// The keys a game may bind to a setting of its own (a debug display, a shortcut); the
// back action has its own signal below.
enum class Key : std::uint8_t { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };
inline constexpr int kKeyCount = 12;

// Everything a backend learned from the platform since the last frame.
struct PlatformEvents {
    std::vector<PointerEvent> pointers;
    bool quitRequested = false;
    // The window lost the keyboard focus, was minimised or the app went to the
    // background: a game pauses itself.
    bool focusLost = false;
    bool focusGained = false;
    // The back action: Escape on a keyboard, the back button of a phone.
    bool backPressed = false;
    // Keys pressed since the last frame, each once per press (held keys do not repeat).
    std::vector<Key> keysPressed;
    int width = 0;  // current drawable size in pixels (0 = unchanged)
    int height = 0;
};

}  // namespace engine
