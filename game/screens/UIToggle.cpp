/*
 * Finds the toggle on the same object at creation and subscribes to both of its events; without a
 * toggle, nothing is subscribed.
 */
#include "game/screens/UIToggle.h"

namespace quadrant {

void UIToggle::OnCreate() {
    _toggle = engine::Ref<engine::Toggle>(GetObject().GetComponent<engine::Toggle>());
    if (!_toggle)
        return;
    _toggle->OnOn.Subscribe(*this, [this] {
        if (_text)
            _text->SetText(_onText);
    });
    _toggle->OnOff.Subscribe(*this, [this] {
        if (_text)
            _text->SetText(_offText);
    });
}

}  // namespace quadrant
