#include "game/core/GameManager.h"

#include "game/core/Loader.h"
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
    if (Instance.Get() == this && services)
        StartGameAnalytics(services->Analytics());
}

void GameManager::ChangeGameState(GameStates state) {
    _gameState = state;
    switch (state) {
        case GameStates::MainMenu:
            if (GetEngine().Prefs().GetInt(kPolicyKey, 0) == 1 && !IsTutorialComplited()) {
                Loader::Load(Loader::Scene::GameScene);
            }
            break;
        case GameStates::Starting:
            Loader::Load(Loader::Scene::GameScene);
            break;
        case GameStates::Lose:
            break;  // the loss is handled with the run's screens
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

}  // namespace quadrant
