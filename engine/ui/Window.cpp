/*
 * Opens and closes a panel by switching its object's active flag, which is the only record of the
 * state. Open and Close return early when nothing would change, and raise their event last, after
 * the switch. A close button's click reaches Close through a subscription that is dropped when the
 * button is replaced.
 */
#include "engine/ui/Window.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widget.h"

namespace engine {

bool Window::IsOpen() const {
    return GetObject().ActiveSelf();
}

Widget* Window::Panel() const {
    return GetObject().GetComponent<Widget>();
}

void Window::SetCloseControl(Button* button) {
    if (Button* old = close_.Get())
        old->OnClick.Unsubscribe(closeClick_);
    closeClick_ = {};
    close_ = Ref<Button>(button);
    if (button)
        closeClick_ = button->OnClick.Subscribe(*this, [this] { Close(); });
}

// Without this reset, a window closed halfway through its pop would still be small and faint when
// next opened without animation.
void Window::StopPop() {
    pop_.Kill();
    if (Widget* w = Panel()) {
        w->scale = glm::vec2(1.0f);
        w->alpha = 1.0f;
    }
}

void Window::Open(bool animate) {
    if (IsOpen())
        return;
    StopPop();
    GetObject().SetActive(true);
    Widget* w = Panel();
    if (animate && w && popDuration > 0.0f) {
        const float from = popFromScale;
        w->scale = glm::vec2(from);
        w->alpha = 0.0f;
        pop_ = AnimateWidget(*w, popDuration, [from](Widget& p, float t) {
            p.scale = glm::vec2(from + (1.0f - from) * t);  // OutBack overshoots a little
            p.alpha = std::clamp(t, 0.0f, 1.0f);
        });
        pop_.SetEase(Ease::OutBack);
    }
    OnOpened();
}

void Window::Close() {
    if (!IsOpen())
        return;
    StopPop();
    GetObject().SetActive(false);
    OnClosed();
}

}  // namespace engine
