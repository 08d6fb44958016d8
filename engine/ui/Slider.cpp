/*
 * Keeps a value inside a range and mirrors it in the fill and handle. Public setters and pointer
 * input all end in Apply, which clamps, ignores an unchanged value, refreshes the parts and only
 * then notifies, so listeners see the new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    // The clamp in Apply needs a low bound that is not above the high one.
    max_ = std::max(min, max);
    Apply(value_, true);
    RefreshParts();  // the same value may sit elsewhere in the new range
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetFill(Image* fill) {
    fill_ = Ref<Image>(fill);
    RefreshParts();
}

void Slider::SetHandle(Widget* handle) {
    handle_ = Ref<Widget>(handle);
    RefreshParts();
}

void Slider::Apply(float value, bool notify) {
    const float clamped = std::clamp(value, min_, max_);
    if (clamped == value_)
        return;
    value_ = clamped;
    RefreshParts();
    if (notify)
        OnValueChanged(value_);
}

void Slider::RefreshParts() {
    const float n = NormalizedValue();
    if (Image* f = fill_.Get()) {
        f->fill = ImageFill::Horizontal;
        f->fillAmount = n;
    }
    if (Widget* h = handle_.Get())
        h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::SetFromPointer(glm::vec2 position) {
    const UiRect r = VisualRect();
    const float width = r.Size().x;
    if (width <= 0.0f)
        return;
    // On a track from x = 100 to 300 with range 0 to 10, a pointer at 150 gives 0.25 and sets 2.5.
    const float n = std::clamp((position.x - r.min.x) / width, 0.0f, 1.0f);
    SetValue(min_ + n * (max_ - min_));
}

void Slider::OnPointerDown(const PointerData& data) {
    if (interactable_)
        SetFromPointer(data.position);
}

void Slider::OnPointerDrag(const PointerData& data) {
    // Checked again here because the slider may have been switched off since the press began.
    if (interactable_)
        SetFromPointer(data.position);
}

}  // namespace engine
