#pragma once
// A value in a range shown as a bar: the slider's own image is the track, an optional
// fill image grows left to right with the value, and an optional handle widget sits at
// the value. While interactable it takes presses, and pressing or dragging along it
// sets the value; otherwise it only shows one (health bars, timers, loading bars).
// OnValueChanged is raised only when the value really changes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {

class Slider : public Image {
public:
    Event<float> OnValueChanged;

    // A maximum below the minimum is raised to it. The value is clamped into the new
    // range (raising OnValueChanged when that moves it).
    void SetRange(float min, float max);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }

    // Clamped into the range.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Value() const { return value_; }
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float NormalizedValue() const;

    // The fill image is given a horizontal fill; the handle's anchors follow the value
    // across its parent (the slider or a handle area inside it). Either may be null.
    void SetFill(Image* fill);
    void SetHandle(Widget* handle);

    // Dragging needs a raycast target too: turn raycastTarget on with it.
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const { return interactable_; }
    bool HandlesPointer() const override { return interactable_; }

protected:
    void OnPointerDown(const PointerData& data) override;
    void OnPointerDrag(const PointerData& data) override;

private:
    void Apply(float value, bool notify);
    void RefreshParts();
    void SetFromPointer(glm::vec2 position);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool interactable_ = false;
    Ref<Image> fill_;
    Ref<Widget> handle_;
};

}  // namespace engine
