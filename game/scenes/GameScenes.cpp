#include "game/scenes/GameScenes.h"

#include "engine/core/Resources.h"
#include "game/core/GameManager.h"
#include "game/core/GameStates.h"
#include "game/core/Loader.h"

namespace quadrant {

void SetupGame(engine::Engine& e) {
    Loader::Reset();
    engine::Resources::Install(e, engine::Resources::LocateAssets({}, QUADRANT_ASSETS_DIR));
    e.Scenes().SetBuildList({
        {Loader::SceneName(Loader::Scene::MainMenu), BuildMainMenuScene},
        {Loader::SceneName(Loader::Scene::Loading), BuildLoadingScene},
        {Loader::SceneName(Loader::Scene::GameScene), BuildGameScene},
        {Loader::SceneName(Loader::Scene::TutorialScene), BuildTutorialScene},
    });
}

nlohmann::json DumpGame(engine::Engine& e) {
    nlohmann::json j;
    j["gameState"] =
        GameManager::Instance ? GameStatesName(GameManager::Instance->GameState()) : "none";
    j["loadingProgress"] = Loader::GetLoadingProgress();
    j["prefs"] = nlohmann::json::parse(e.Prefs().ToJson());
    return j;
}

}  // namespace quadrant
