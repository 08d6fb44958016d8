/*
 * Prepares an engine to run the game and reports the running game's state as JSON. SetupGame
 * registers resources, services and the named scene builders with the engine, so it has to run
 * before a scene is loaded by name or index. DumpGame can then be called in whichever scene is up:
 * it reaches the game's objects through their Instance handles and tests each one first. A section
 * whose object is absent is either left out or given a placeholder such as "none" or "off", so
 * readers of the dump must expect missing keys.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Resources.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerController.h"
#include "game/arena/TowerSpawner.h"
#include "game/core/GameManager.h"
#include "game/core/GameSpeedManager.h"
#include "game/core/GameStates.h"
#include "game/core/Loader.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/InGameData.h"
#include "game/progression/SaveData.h"
#include "game/progression/SaveManager.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/screens/GameIcons.h"
#include "game/screens/UIController.h"
#include "game/services/AdServices.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAds.h"
#include "game/services/InterstitialAdController.h"
#include "game/services/StartupServices.h"
#include "game/skills/SkillArt.h"
#include "game/skills/SkillManager.h"
#include "game/tutorials/MenuTutorialGuide.h"
#include "game/tutorials/TutorialManager.h"

namespace quadrant {

// Loader is used through static calls, so its state belongs to the process and not to the engine;
// resetting it first lets a second engine in the same process start afresh.
void SetupGame(engine::Engine& e, const std::filesystem::path& executable) {
    Loader::Reset();
    engine::Resources::Install(e, engine::Resources::LocateAssets(executable, QUADRANT_ASSETS_DIR));
    // BuildGameScene calls this again on the same engine, so the registration has to tolerate
    // being repeated.
    arena::RegisterArenaResources(e);
    RegisterGameIcons(e);
    StartupServices::Install(e);  // the local backends, unless a test installed others
    RegisterSkillArt(e);
    // An entry's position is its build index, so the order must match the one given in the header:
    // MainMenu first as 0, TutorialScene last as 3.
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
    // ToJson yields text; parsing it nests the preferences as an object instead of one escaped
    // string.
    j["prefs"] = nlohmann::json::parse(e.Prefs().ToJson());
    j["policyDialog"] = e.Find("PolicyDialog") != nullptr;
    // The step of the main menu's guided visit while it runs.
    j["menuTutorial"] = MenuTutorialGuide::Instance && MenuTutorialGuide::Instance->IsOn()
                            ? TutorialMenuStateName(MenuTutorialGuide::Instance->CurrentStep())
                            : "none";
    if (EnemySpawner::Instance) {
        j["wave"] = EnemySpawner::Instance->WaveIndex();
        j["waveTime"] = EnemySpawner::Instance->WaveTimerUI();
    }
    if (TowerSpawner::Instance) {
        // The spawner can exist while it has no tower controller to give, so the handle is tested
        // too and "tower" is left out in that case.
        if (const engine::Ref<TowerController> tower = TowerSpawner::Instance->TowerController())
            j["tower"] = {{"dir", static_cast<int>(tower->GetDir())},
                          {"turning", !tower->IsSpinComplete()}};
    }
    if (InGameData::Instance) {
        const InGameData& d = *InGameData::Instance;
        j["run"] = {{"health", d.GetHealth()}, {"maxHealth", d.GetTargetHealth()},
                    {"mana", d.GetMana()},     {"exp", d.Exp()},
                    {"coins", d.Coin()},       {"kills", d.EnemiesKilled()}};
        // Taken after the assignment above, so the members added below join the object already
        // holding health and coins.
        nlohmann::json& run = j["run"];
        // Sums the levels over the family indices 0 to kUpgradeFamilyCount - 1: levels of 2 and 1
        // in two families and 0 in the rest give 3.
        int bought = 0;
        for (int f = 0; f < kUpgradeFamilyCount; ++f)
            bought += d.IncreaseLevelOf(static_cast<UpgradeFamily>(f));
        run["bought"] = bought;  // this run's upgrade purchases
        // A tower already marked for destruction may still be reachable through Instance, so it
        // counts as fallen from the moment of the request.
        run["towerStands"] = Tower::Instance && !Tower::Instance->GetObject().IsDestroyRequested();
        if (GameSpeedManager::Instance) {
            run["speedStep"] = GameSpeedManager::Instance->Index();
            run["paused"] = GameSpeedManager::Instance->IsPaused();
        }
        if (UIController::Instance)
            run["revived"] = UIController::Instance->IsRevive();
        // Enemies each skill destroyed in this run ("ShockBomb", "Satellite").
        if (SkillManager::Instance) {
            for (const SkillCardName name : {SkillCardName::ShockBomb, SkillCardName::Satellite})
                run["skillKills"][SkillCardNameText(name)] =
                    SkillManager::Instance->Destroyed(name);
        }
        run["tutorial"] = TutorialManager::Instance
                              ? TutorialStateName(TutorialManager::Instance->State())
                              : "none";
    }
    // The ads: the backend ("off" without one), each slot's state, the interstitial's
    // timer and whether a house ad's card is on screen.
    nlohmann::json& ads = j["ads"];
    ads["backend"] = AdServices::Of(e) ? AdServices::Of(e)->Name() : "off";
    ads["on"] = AdServices::AdsOn(e);
    ads["card"] = e.Find(HouseAds::kCanvasName) != nullptr;
    if (const AdsManager* m = AdsManager::Instance.Get()) {
        ads["revive"] = AdSlotStateName(m->State(AdSlot::Revive));
        ads["claim"] = AdSlotStateName(m->State(AdSlot::Claim));
        ads["interstitial"] = AdSlotStateName(m->State(AdSlot::Interstitial));
        // The timing component is looked up on the manager's own object; without it "timer" and
        // "onSetup" are left out.
        if (const auto* timing = m->GetObject().GetComponent<InterstitialAdController>()) {
            ads["timer"] = timing->timer;
            ads["onSetup"] = timing->OnSetup();
        }
    }
    // The lasting record: the coins in memory and the coins of the save file.
    if (DataManager::Instance) {
        const GameData& record = DataManager::Instance->GameData();
        j["data"] = {{"coins", record.Coin},
                     {"slots", record.ActiveSkillCount},
                     {"skills", record.ActiveSkills}};
        // The permanent levels by their save members ("DamageLevel", ...).
        for (const GameData::Upgrade& u : GameData::Upgrades())
            j["data"]["levels"][u.levelKey] = record.Level(u.family);
        if (SaveManager::Instance) {
            // "savedCoins" has three outcomes: no key when there is no save to load, null when the
            // text is rejected with SaveFormatError, and otherwise the coins on file, which can
            // differ from "coins" in memory.
            if (const auto text = SaveManager::Instance->Files().Load(SaveManager::kSaveName)) {
                try {
                    // Decoding comes first, so a rejected save jumps to the handler before "saved"
                    // is written.
                    j["data"]["savedCoins"] = SaveData::FromJson(*text).data.Coin;
                    // The saved record as the file holds it ("DamageLevel",
                    // "ActiveSkillCount", "ActiveSkills", ...).
                    j["data"]["saved"] =
                        nlohmann::json::parse(*text).value("data", nlohmann::json());
                } catch (const SaveFormatError&) {
                    j["data"]["savedCoins"] = nullptr;  // a save that does not read
                }
            }
        }
    }
    return j;
}

}  // namespace quadrant
