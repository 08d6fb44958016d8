/*
 * Holds the on/off state and puts it into the look objects and the tint before raising events, so
 * handlers find the control already in its new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == on_)
        return;
    on_ = on;
    ApplyLooks();
    if (!notify)
        return;
    OnValueChanged(on_);
    if (on_) {
        OnOn();
    } else {
        OnOff();
    }
}

void Toggle::SetLooks(Object* onLook, Object* offLook) {
    onLook_ = Ref<Object>(onLook);
    offLook_ = Ref<Object>(offLook);
    ApplyLooks();
}

void Toggle::ApplyLooks() {
    if (onLook_)
        onLook_->SetActive(on_);
    if (offLook_)
        offLook_->SetActive(!on_);
}

glm::vec4 Toggle::StateTint() const {
    const glm::vec4 base = Selectable::StateTint();
    // Multiplied with the inherited tint, so an off toggle still shows being pressed or disabled.
    return on_ ? base : base * offTint;
}

}  // namespace engine
