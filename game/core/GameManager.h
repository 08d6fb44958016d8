#pragma once
// The one object that lives through every scene change: records the game state, picks
// the scene to load when a state is entered, and holds the revive event.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/core/GameStates.h"

namespace quadrant {

class GameManager : public engine::Component {
public:
    inline static engine::Ref<GameManager> Instance;

    // Raised by a revive with (isSuperRevive, waveIndex), then emptied.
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

protected:
    void OnCreate() override;
    // The surviving game manager starts game analytics when it is first active.
    void OnStart() override;

private:
    GameStates _gameState = GameStates::MainMenu;
};

}  // namespace quadrant
