/*
 * Runs a slider down with a linear tween and polls it in OnUpdate, both for the label and for the
 * end of the countdown. The tween knows nothing of the end panel; the flag _isProgressActivated
 * alone decides whether reaching zero opens it.
 */
#include "game/screens/ProgressBar.h"

#include <string>

#include "engine/core/Tween.h"
#include "engine/text/NumberFormat.h"
#include "game/screens/UIController.h"

namespace quadrant {

void ProgressBar::OnStart() {
    SetMaxValue(static_cast<float>(_progressTime));
}

void ProgressBar::SetMaxValue(float maxHealth) {
    if (_progressSlider)
        _progressSlider->SetRange(_progressSlider->MinValue(), maxHealth);
}

void ProgressBar::ProgressActivatedButton_Func() {
    _isProgressActivated = true;
    // From 10 over 10 seconds the value falls by 1 a second, which is what lets the label read it
    // as seconds left.
    SetValue(0.0f, static_cast<float>(_progressTime));
}

void ProgressBar::ProgressPasivedButton_Func() {
    _isProgressActivated = false;
}

void ProgressBar::SetValue(float health, float duration) {
    if (!_progressSlider)
        return;
    engine::Ref<engine::Slider> slider = _progressSlider;
    GetEngine()
        .Tweens()
        .Float(slider->Value(), health, duration,
               [slider](float v) {
                   if (slider)
                       slider->SetValue(v);
               })
        .SetEase(engine::Ease::Linear)
        .SetOwner(*this);
}

// The label counts whole seconds ("0" pattern: rounded, 0 printed as 0) while time is
// left; at exactly 0 it keeps its last figure.
void ProgressBar::OnUpdate() {
    if (!_progressSlider)
        return;
    const float value = _progressSlider->Value();
    if (value > 0.0f && _timeText) {
        std::string seconds = engine::FormatPattern(value, "0");
        if (seconds != _timeText->GetText())
            _timeText->SetText(std::move(seconds));
    }
    if (_isProgressActivated && value == 0.0f) {
        // Cleared before Open, so neither the later frames at 0 nor a handler of the opening can
        // open the panel again.
        _isProgressActivated = false;
        if (UIController::Instance && UIController::Instance->EndPanelWindow)
            UIController::Instance->EndPanelWindow->Open();
    }
}

}  // namespace quadrant
