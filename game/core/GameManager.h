#pragma once
// The one object that lives through every scene change: records the game state, picks
// the scene to load when a state is entered, holds the revive event, and conducts the
// end of a run: the lose check after every hit on the tower, the loss, the revive.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/core/GameStates.h"

namespace quadrant {

class GameManager : public engine::Component {
public:
    inline static engine::Ref<GameManager> Instance;

    // Raised by a revive with (isSuperRevive, waveIndex), then emptied. The run's
    // objects subscribe with themselves as owners, so it reaches only the live run.
    engine::Event<bool, int> OnReviveTower;

    void ChangeGameState(GameStates state);
    GameStates GameState() const { return _gameState; }

    // Stored as the integer preference "IsTutorialComplited" (1 = true).
    bool IsTutorialComplited() const;
    void SetIsTutorialComplited(bool completed);

    // After the privacy policy was accepted: the guided first run, unless done.
    void OnTutorialStarted();
    void MainMenuButton_Func();
    void RestartButton_Func();

    // The lose check, run after every hit on the tower: at health 0 or below, the
    // loss. A tower is lost once: checks after its loss was handled (hits that were
    // still under way) do nothing until a revive brings a new tower.
    void GameOverControl();
    // Raises the revive event for the current run's subscribers and empties it; with
    // no subscriber (a second revive) nothing at all happens.
    void ReviveGame(bool isSuperRevive);

protected:
    void OnCreate() override;
    // The surviving game manager starts game analytics when it is first active.
    void OnStart() override;

private:
    // The entry action of Lose: normal speed with the speed buttons locked, the tower
    // destroyed, the screen's panels, then Pause.
    void HandleLose();

    GameStates _gameState = GameStates::MainMenu;
};

}  // namespace quadrant
