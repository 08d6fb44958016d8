#pragma once
// A panel that opens and closes: put it on the panel's object (usually an image).
// Opening switches the object on with a short pop (scale and fade, on unscaled time
// so it also plays while the game is paused); closing switches it off at once.
// OnOpened and OnClosed are raised only when the state really changes. The state is
// the object's own active flag, so a panel placed switched off starts closed.
// A window may have a close control: a button whose click closes it (usually a
// cross in its corner), which automation presses to close the window.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"

namespace engine {

class Button;
class Widget;

class Window : public Component {
public:
    Event<> OnOpened;
    Event<> OnClosed;

    void Open(bool animate = true);
    void Close();
    void SetOpen(bool open) { open ? Open() : Close(); }
    bool IsOpen() const;

    // Its click closes this window from now on (a previous close control no longer
    // does); null for none. The subscription ends with this window.
    void SetCloseControl(Button* button);
    Button* CloseControl() const { return close_.Get(); }

    float popDuration = 0.2f;
    float popFromScale = 0.85f;

private:
    Widget* Panel() const;
    void StopPop();

    Tween pop_;
    Ref<Button> close_;
    Subscription closeClick_;
};

}  // namespace engine
