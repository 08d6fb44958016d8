#pragma once
// A value bar that jumps or animates to a new value: the tower's health and mana bars
// and the small bar above each enemy. On a screen the slider draws itself; above an
// enemy the slider only holds the value and a 3D fill shows it (a Billboard on the
// bar's object turns it to the camera).
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace quadrant {

class HealthBar : public engine::Component {
public:
    static constexpr float kAnimationSeconds = 0.5f;

    engine::Ref<engine::Slider> _healthSlider;
    // Optional 3D fill (a bar in the world): its local x scale and position follow the
    // value across `_worldFillWidth`, left edge fixed.
    engine::Ref<engine::Object> _worldFill;
    float _worldFillWidth = 1.0f;

    void SetMaxValue(float maxHealth);
    // At once, or animated from the current value over 0.5 s of game time. A new
    // animation does not stop one under way; the last call's target is left at the end.
    void SetValue(float health, bool isAnimated);
    float Value() const { return _healthSlider ? _healthSlider->Value() : 0.0f; }

protected:
    void OnLateUpdate() override;
};

}  // namespace quadrant
