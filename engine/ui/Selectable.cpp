/*
 * Follows one press through two flags: held_ lasts from an accepted press to its end, over_
 * follows the pointer, and the pressed tint needs both.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable)
        held_ = over_ = false;  // a press under way no longer clicks
}

glm::vec4 Selectable::StateTint() const {
    if (!interactable_)
        return disabledTint;
    return held_ && over_ ? pressedTint : glm::vec4(1.0f);
}

void Selectable::OnPointerDown(const PointerData& data) {
    if (!interactable_)
        return;
    held_ = over_ = true;
    OnPressBegan(data);
}

void Selectable::OnPointerDrag(const PointerData& data) {
    over_ = data.over;
}

void Selectable::OnPointerClick(const PointerData& data) {
    // Switching the control off mid-press clears held_, and switching it back on does not restore
    // it, so that press stays without a click.
    if (held_ && interactable_)
        OnClicked(data);
}

void Selectable::OnPointerUp(const PointerData& /*data*/) {
    held_ = over_ = false;
}

void Selectable::OnDisable() {
    held_ = over_ = false;
}

}  // namespace engine
