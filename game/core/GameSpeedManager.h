#pragma once
// The run's speed: three steps of game speed, pause and resume, and the lock of the
// speed buttons while the tower is lost. It acts on the engine's global time scale,
// which belongs to the application: leaving the run sets it back to normal speed.
//
// The pause also comes by itself when the window loses its focus or is minimised, and
// the back action (Escape, a phone's back button) pauses or resumes; both only while
// the tower stands. A pause shows the pause overlay, a resume hides it.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Window.h"

namespace quadrant {

class GameSpeedManager : public engine::Component {
public:
    static constexpr int kMaxIndex = 3;
    static constexpr float kStepScale = 0.5f;

    inline static engine::Ref<GameSpeedManager> Instance;

    // Set in the scene.
    engine::Ref<engine::Button> _timeScaleIncreaseButton;
    engine::Ref<engine::Button> _timeScaleDecreaseButton;
    engine::Ref<engine::Text> _timeScaleIndexText;
    // The pause button of the run's screen and the overlay a pause opens.
    engine::Ref<engine::Button> _pauseButton;
    engine::Ref<engine::Window> _pauseWindow;

    void IncreaseTimeScale_Button();
    void DecreaseTimeScale_Button();
    // Saves the time scale and stops the game; a second pause while paused does
    // nothing, so the saved speed is never the pause itself.
    void PauseGameButton_Func();
    // Back to the speed saved by the pause; without a pause under way, nothing.
    void ResumeGameButton_Func();
    void SlowlyGame();
    // The tower was lost: speed buttons and pause locked, normal speed, step 1.
    void GameOverTimeSpeedControl();
    // After a revive: the buttons react again; the speed is left as it is.
    void ReviveTimeSpeedButton();
    // Normal speed and step 1 (also ending a pause).
    void ResetGameSpeed();

    int Index() const { return _index; }
    bool IsPaused() const { return _isPaused; }
    bool IsLocked() const { return _isLocked; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Time& Clock() const { return GetEngine().GetTime(); }
    void SetButtonsInteractable(bool interactable);
    void EndPause();
    void ShowIndex();

    int _index = 1;
    float _pauseIndex = 1.0f;
    bool _isPaused = false;
    bool _isLocked = false;
    int _shownIndex = 0;  // what the label shows, so it is written only on a change
    bool _isDuplicate = false;
};

}  // namespace quadrant
