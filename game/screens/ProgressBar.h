#pragma once
// The revive countdown on the game-over panel: a slider that runs down to 0 over ten
// seconds of game time, with the whole seconds left in its label. Reaching 0 while
// active opens the end panel, once.
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace quadrant {

class ProgressBar : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::Text> _timeText;
    bool _isProgressActivated = false;
    int _progressTime = 10;

    void SetMaxValue(float maxHealth);
    // Starts the run-down from the slider's value to 0 over _progressTime seconds;
    // its end opens the end panel.
    void ProgressActivatedButton_Func();
    // Cancels the opening of the end panel; the run-down itself goes on.
    void ProgressPasivedButton_Func();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetValue(float health, float duration);
};

}  // namespace quadrant
