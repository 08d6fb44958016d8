/*
 * Moves a slider to a value, at once or by a tween, and late in the frame stretches an optional 3D
 * bar to match. The slider is the one store of the value, so jumps and animation steps reach the
 * bar by the same path.
 */
#include "game/screens/HealthBar.h"

#include "engine/core/Tween.h"

namespace quadrant {

void HealthBar::SetMaxValue(float maxHealth) {
    if (_healthSlider)
        _healthSlider->SetRange(_healthSlider->MinValue(), maxHealth);
}

void HealthBar::SetValue(float health, bool isAnimated) {
    if (!_healthSlider)
        return;
    if (!isAnimated) {
        _healthSlider->SetValue(health);
        return;
    }
    engine::Ref<engine::Slider> slider = _healthSlider;
    GetEngine()
        .Tweens()
        .Float(slider->Value(), health, kAnimationSeconds,
               [slider](float v) {
                   if (slider)
                       slider->SetValue(v);
               })
        .SetOwner(*this);
}

void HealthBar::OnLateUpdate() {
    if (!_worldFill || !_healthSlider)
        return;
    const float n = _healthSlider->NormalizedValue();
    engine::Transform& fill = _worldFill->GetTransform();
    glm::vec3 scale = fill.LocalScale();
    scale.x = _worldFillWidth * n;
    fill.SetLocalScale(scale);
    glm::vec3 position = fill.LocalPosition();
    // Scaling shrinks the bar about its centre, so it moves left by half the lost width: width 2
    // at n = 0.25 gives scale 0.5 and x = -0.75.
    position.x = -0.5f * _worldFillWidth * (1.0f - n);
    fill.SetLocalPosition(position);
}

}  // namespace quadrant
