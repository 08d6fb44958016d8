/*
 * Keeps a speed step, its label and the engine's time scale together, with steps 1, 2 and 3 giving
 * scales 1.0, 1.5 and 2.0 in normal play. Button clicks and per-frame input lead to the same pause
 * and resume methods. A loss locks input and resets the speed, and a revive unlocks it. A
 * duplicate instance subscribes to nothing and leaves the clock alone when destroyed.
 */
#include "game/core/GameSpeedManager.h"

#include <string>

#include "game/core/StaticInstance.h"

namespace quadrant {

void GameSpeedManager::OnCreate() {
    _isDuplicate = !ClaimInstance(Instance, *this);
}

void GameSpeedManager::OnStart() {
    if (_isDuplicate)
        return;
    if (_timeScaleIncreaseButton)
        _timeScaleIncreaseButton->OnClick.Subscribe(*this, [this] { IncreaseTimeScale_Button(); });
    if (_timeScaleDecreaseButton)
        _timeScaleDecreaseButton->OnClick.Subscribe(*this, [this] { DecreaseTimeScale_Button(); });
    if (_pauseButton)
        _pauseButton->OnClick.Subscribe(*this, [this] { PauseGameButton_Func(); });
    ShowIndex();
}

// The label follows the step; the platform's focus loss and back action pause.
void GameSpeedManager::OnUpdate() {
    if (_isDuplicate)
        return;
    ShowIndex();
    const engine::Input& input = GetEngine().GetInput();
    if (_isLocked)
        return;
    // Focus loss is tested first, so a back press in the same frame cannot resume the game.
    if (input.FocusLost()) {
        PauseGameButton_Func();
    } else if (input.BackPressed()) {
        _isPaused ? ResumeGameButton_Func() : PauseGameButton_Func();
    }
}

// The game scene is left: whatever the speed was, the next scene runs at normal speed.
void GameSpeedManager::OnDestroy() {
    if (_isDuplicate)
        return;
    Clock().SetTimeScale(1.0f);
}

void GameSpeedManager::ShowIndex() {
    // The shown index starts at 0, which is no valid step, so the first call with a label writes
    // it.
    if (_shownIndex == _index || !_timeScaleIndexText)
        return;
    _shownIndex = _index;
    _timeScaleIndexText->SetText(std::to_string(_index));
}

void GameSpeedManager::IncreaseTimeScale_Button() {
    if (_index == kMaxIndex)
        return;
    ++_index;
    // The change is relative to the current scale: from step 1 at 1.0, one press gives 1.5.
    Clock().SetTimeScale(Clock().TimeScale() + kStepScale);
    ShowIndex();
}

void GameSpeedManager::DecreaseTimeScale_Button() {
    if (_index == 1)
        return;
    --_index;
    Clock().SetTimeScale(Clock().TimeScale() - kStepScale);
    ShowIndex();
}

void GameSpeedManager::PauseGameButton_Func() {
    if (_isPaused)
        return;
    _isPaused = true;
    // Must be read before the scale is zeroed: pausing at 1.5 stores 1.5 for the resume to
    // restore.
    _pauseIndex = Clock().TimeScale();
    Clock().SetTimeScale(0.0f);
    if (_pauseWindow)
        _pauseWindow->Open();
}

void GameSpeedManager::ResumeGameButton_Func() {
    if (!_isPaused)
        return;
    Clock().SetTimeScale(_pauseIndex);
    EndPause();
}

// Leaves the time scale alone; the caller sets it, to the saved scale on resume or to 1.0 on
// reset.
void GameSpeedManager::EndPause() {
    _isPaused = false;
    if (_pauseWindow)
        _pauseWindow->Close();
}

void GameSpeedManager::SlowlyGame() {
    Clock().SetTimeScale(0.1f);
}

void GameSpeedManager::SetButtonsInteractable(bool interactable) {
    for (const auto& button : {_timeScaleIncreaseButton, _timeScaleDecreaseButton, _pauseButton}) {
        if (button)
            button->SetInteractable(interactable);
    }
}

void GameSpeedManager::GameOverTimeSpeedControl() {
    // The flag stops OnUpdate from pausing on focus loss or back, which disabling the buttons
    // alone would not do.
    _isLocked = true;
    SetButtonsInteractable(false);
    ResetGameSpeed();
}

void GameSpeedManager::ReviveTimeSpeedButton() {
    _isLocked = false;
    SetButtonsInteractable(true);
}

void GameSpeedManager::ResetGameSpeed() {
    // Clearing the pause makes a later resume do nothing, so the saved scale cannot replace the
    // normal speed set here.
    if (_isPaused)
        EndPause();
    Clock().SetTimeScale(1.0f);
    _index = 1;
    ShowIndex();
}

}  // namespace quadrant
