#pragma once
// Per-frame pointer state: the primary button and the touches with their phases.
// The mouse is also reported as a touch, so the game plays with a mouse exactly as
// with a finger.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/InputEvents.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin top-left
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    bool isMouse = false;
};

class Input {
public:
    // Turns the platform's pointer events of one frame into this frame's state. A
    // touch that begins and ends within one frame is reported as begun this frame and
    // ended the next, so no tap is lost.
    void BeginFrame(const std::vector<PointerEvent>& events);

    bool GetPrimaryButtonDown() const { return primaryDown_; }
    bool GetPrimaryButton() const { return primaryHeld_; }
    bool GetPrimaryButtonUp() const { return primaryUp_; }
    glm::vec2 PointerPosition() const { return pointer_; }

    // Signals of the platform that hold for the one frame after they were reported:
    // the window lost its focus or was minimised, and the back action (Escape, a
    // phone's back button). The backend reports them between frames.
    void ReportFocusLost() { pendingFocusLost_ = true; }
    void ReportBackPressed() { pendingBackPressed_ = true; }
    bool FocusLost() const { return focusLost_; }
    bool BackPressed() const { return backPressed_; }
    // A key pressed since the last frame, true for the one frame after it was reported.
    void ReportKeyPressed(Key key) { pendingKeys_ |= KeyBit(key); }
    bool GetKeyDown(Key key) const { return (keys_ & KeyBit(key)) != 0; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

private:
    static std::uint32_t KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }
    void Apply(const PointerEvent& e, std::vector<PointerEvent>& deferred);
    Touch* Find(std::int64_t id);

    std::vector<Touch> touches_;
    std::vector<PointerEvent> carried_;  // ends of touches that began last frame
    glm::vec2 pointer_{0.0f};
    bool primaryDown_ = false;
    bool primaryHeld_ = false;
    bool primaryUp_ = false;
    bool focusLost_ = false;
    bool backPressed_ = false;
    bool pendingFocusLost_ = false;
    bool pendingBackPressed_ = false;
    std::uint32_t keys_ = 0;
    std::uint32_t pendingKeys_ = 0;
};

}  // namespace engine
