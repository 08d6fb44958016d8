/*
 * Turns a frame's queued pointer events into touch phases and primary button flags that hold until
 * the next frame. BeginFrame first ages the state left from the previous frame, then feeds each
 * event in order to Apply, which looks the touch up by id and changes it. An end that comes too
 * early goes back through the deferred list and is replayed first in the next frame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

// The result points into touches_, so adding or erasing a touch invalidates it.
Touch* Input::Find(std::int64_t id) {
    for (auto& t : touches_) {
        if (t.fingerId == id)
            return &t;
    }
    return nullptr;
}

void Input::BeginFrame(const std::vector<PointerEvent>& events) {
    // Touches that ended last frame are gone; the others rest until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        // Leaving Began here is also what lets a carried end take effect below instead of being
        // deferred again.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    primaryDown_ = false;
    primaryUp_ = false;
    focusLost_ = std::exchange(pendingFocusLost_, false);
    backPressed_ = std::exchange(pendingBackPressed_, false);
    keys_ = std::exchange(pendingKeys_, 0u);

    std::vector<PointerEvent> deferred;
    std::vector<PointerEvent> pending;
    // Carried ends are older than the new events, so they go first.
    pending.swap(carried_);
    pending.insert(pending.end(), events.begin(), events.end());
    for (const auto& e : pending)
        Apply(e, deferred);
    carried_ = std::move(deferred);
}

void Input::Apply(const PointerEvent& e, std::vector<PointerEvent>& deferred) {
    Touch* t = Find(e.id);
    switch (e.action) {
        case PointerAction::Down: {
            if (t)
                break;  // a repeated down of a held pointer
            touches_.push_back(
                Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began, e.isMouse});
            pointer_ = e.position;
            if (e.isMouse || touches_.size() == 1) {
                primaryDown_ = true;
                primaryHeld_ = true;
            }
            break;
        }
        case PointerAction::Move: {
            if (e.isMouse || !t)
                pointer_ = e.position;
            if (!t)
                break;
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            // Sums all moves of the frame: x going 10, 13, 18 gives 3 + 5 = 8.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            break;
        }
        case PointerAction::Up:
        case PointerAction::Cancel: {
            if (!t)
                break;
            if (t->phase == TouchPhase::Began) {
                deferred.push_back(e);  // let the begin be seen for one whole frame
                break;
            }
            t->position = e.position;
            t->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            if (e.isMouse || touches_.size() == 1) {
                primaryUp_ = true;
                primaryHeld_ = false;
            }
            break;
        }
    }
}

}  // namespace engine
