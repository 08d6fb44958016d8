/*
 * Turns game states into actions: entering one records it and then, for some states, loads a scene
 * or carries out the loss. A lost run goes from GameOverControl through the Lose state to
 * HandleLose, which ends by entering Pause. ReviveGame later hands control to the run's
 * subscribers. The tower, spawner, speed and screen objects are looked up through their static
 * instances at each use, and a missing one is skipped.
 */
#include "game/core/GameManager.h"

#include "game/arena/EnemySpawner.h"
#include "game/arena/Tower.h"
#include "game/core/GameSpeedManager.h"
#include "game/core/Loader.h"
#include "game/progression/InGameData.h"
#include "game/screens/UIController.h"
#include "game/services/GameAnalyticsStartup.h"
#include "game/services/StartupServices.h"

namespace quadrant {
namespace {
constexpr const char* kTutorialKey = "IsTutorialComplited";
constexpr const char* kPolicyKey = "policy";
}  // namespace

void GameManager::OnCreate() {
    if (!Instance) {
        Instance = engine::Ref<GameManager>(this);
        GetEngine().KeepAcrossLoads(GetObject());
    } else {
        GetEngine().Destroy(GetObject());
    }
    // Every game manager object runs the main-menu check once, the duplicate too.
    ChangeGameState(GameStates::MainMenu);
}

void GameManager::OnStart() {
    StartupServices* services = StartupServices::Of(GetEngine());
    // A duplicate that still reaches this point fails the identity test, so it does not start
    // analytics a second time.
    if (Instance.Get() == this && services)
        StartGameAnalytics(services->Analytics());
}

void GameManager::ChangeGameState(GameStates state) {
    // Recorded before the action runs, because HandleLose enters Pause from inside the Lose case;
    // assigning afterwards would overwrite Pause with Lose.
    _gameState = state;
    switch (state) {
        case GameStates::MainMenu:
            // Both preferences default to 0, so without a stored policy value the menu stays. With
            // policy at 1 and the tutorial not at 1 the game scene loads, while the recorded state
            // remains MainMenu.
            if (GetEngine().Prefs().GetInt(kPolicyKey, 0) == 1 && !IsTutorialComplited()) {
                Loader::Load(Loader::Scene::GameScene);
            }
            break;
        case GameStates::Starting:
            Loader::Load(Loader::Scene::GameScene);
            break;
        case GameStates::Lose:
            HandleLose();
            break;
        case GameStates::Pause:
            break;
        case GameStates::Revive:
            break;
        case GameStates::Tutorial:
            Loader::Load(Loader::Scene::TutorialScene);
            break;
    }
}

bool GameManager::IsTutorialComplited() const {
    return GetEngine().Prefs().GetInt(kTutorialKey, 0) == 1;
}

void GameManager::SetIsTutorialComplited(bool completed) {
    GetEngine().Prefs().SetInt(kTutorialKey, completed ? 1 : 0);
}

void GameManager::OnTutorialStarted() {
    if (!IsTutorialComplited())
        Loader::Load(Loader::Scene::GameScene);
}

void GameManager::MainMenuButton_Func() {
    Loader::Load(Loader::Scene::MainMenu);
}

void GameManager::RestartButton_Func() {
    Loader::Load(Loader::Scene::GameScene);
}

namespace {

int CurrentWave() {
    return EnemySpawner::Instance ? EnemySpawner::Instance->WaveIndex() : 0;
}

// A tower stands until it is destroyed; one whose destruction was asked for this frame
// is already lost.
bool TowerStands() {
    return Tower::Instance && !Tower::Instance->GetObject().IsDestroyRequested();
}

}  // namespace

void GameManager::GameOverControl() {
    if (!InGameData::Instance || InGameData::Instance->GetHealth() > 0.0f)
        return;
    if (!TowerStands())
        return;  // this tower's loss was handled already
    ChangeGameState(GameStates::Lose);
}

void GameManager::HandleLose() {
    if (GameSpeedManager::Instance)
        GameSpeedManager::Instance->GameOverTimeSpeedControl();
    // Lose can also be entered directly through ChangeGameState, so the tower is tested again here
    // before it is destroyed.
    if (TowerStands())
        Tower::Instance->DestroySelf();
    if (UIController::Instance)
        UIController::Instance->GameOverUIControl(CurrentWave());
    // Pause has no entry action, so the nested call ends here.
    ChangeGameState(GameStates::Pause);
}

void GameManager::ReviveGame(bool isSuperRevive) {
    if (OnReviveTower.Empty())
        return;
    OnReviveTower(isSuperRevive, CurrentWave());
    if (GameSpeedManager::Instance)
        GameSpeedManager::Instance->ReviveTimeSpeedButton();
    // Emptied only after the subscribers have run; the next call then finds no subscriber and
    // returns before touching the speed controls.
    OnReviveTower.Clear();
}

}  // namespace quadrant
