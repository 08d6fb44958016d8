#pragma once
// A run in the real game scene, headless: fixed seed, fixed step of 1/60 s, a user
// interface with a portrait screen so taps over controls are told from taps on the
// field. Tests drive it with real pointer events and read the run's objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InputEvents.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/arena/Enemy.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/InputSystem.h"
#include "game/arena/Player.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerController.h"
#include "game/arena/TowerSpawner.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/InGameData.h"
#include "game/scenes/GameScenes.h"

namespace arenatest {

inline constexpr float kStep = 1.0f / 60.0f;
// A point of the playing field, away from every control of the run's screen.
inline const glm::vec2 kField{360.0f, 900.0f};

class ArenaRun : public ::testing::Test {
protected:
    // Called with the permanent record before the run starts.
    std::function<void(quadrant::GameData&)> permanent;
    std::uint64_t seed = 11;

    void TearDown() override { engine_.reset(); }

    // Builds the game scene the way the game does (the persistent game manager and data
    // object first) and runs its first frame.
    engine::Engine& Start() {
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = seed, .logToConsole = false, .captureLog = true});
        engine::Engine& e = *engine_;
        engine::UiSystem::Install(e).SetScreenSize({720.0f, 1280.0f});
        quadrant::SetupGame(e);
        e.CreateObject("GameManager").AddComponent<quadrant::GameManager>();
        quadrant::CreateDataManagerObject(e);
        if (permanent)
            permanent(quadrant::DataManager::Instance->GameData());
        e.Scenes().LoadNow(e.Scenes().BuildIndexOf("GameScene"));
        Step();
        return e;
    }

    engine::Engine& E() { return *engine_; }
    void Step(int frames = 1, const std::vector<engine::PointerEvent>& pointers = {}) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(kStep, i == 0 ? pointers : std::vector<engine::PointerEvent>{});
    }
    // Runs whole frames for (about) `seconds` of game time.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }

    // A finger that touches and lifts within one frame.
    static std::vector<engine::PointerEvent> TapAt(glm::vec2 p, std::int64_t finger = 1) {
        return {{engine::PointerAction::Down, finger, p, false},
                {engine::PointerAction::Up, finger, p, false}};
    }
    void Tap(glm::vec2 p = kField) { Step(1, TapAt(p)); }
    glm::vec2 CentreOf(const char* objectName) {
        engine::Object* o = engine_->Find(objectName);
        EXPECT_NE(o, nullptr) << objectName;
        return o ? o->GetComponent<engine::Widget>()->ScreenRect().Center() : glm::vec2(0.0f);
    }

    quadrant::EnemySpawner& Spawner() { return *quadrant::EnemySpawner::Instance; }
    quadrant::TowerSpawner& Towers() { return *quadrant::TowerSpawner::Instance; }
    quadrant::InGameData& Data() { return *quadrant::InGameData::Instance; }
    quadrant::Tower& TheTower() { return *quadrant::Tower::Instance; }
    quadrant::TowerController& Controller() { return *Towers().TowerController(); }
    quadrant::Player& Turret(quadrant::Direction mount) {
        return *Towers().GetPlayers()[static_cast<std::size_t>(mount)];
    }
    // A ground point `distance` out from the tower toward `side`, at flying height.
    static glm::vec3 OnSide(quadrant::Direction side, float distance, float across = 0.0f) {
        const float yaw = glm::radians(45.0f + 90.0f * static_cast<float>(side));
        const glm::vec3 along(std::sin(yaw), 0.0f, std::cos(yaw));
        const glm::vec3 sideways(along.z, 0.0f, -along.x);
        return glm::vec3(-1.0f, 4.0f, -1.0f) + along * distance + sideways * across;
    }
    static std::size_t ListSize(const quadrant::Tower& tower, quadrant::Direction mount) {
        const auto* list = tower.GetEnemyList(mount);
        return list ? list->size() : 0;
    }
    static bool Lists(const quadrant::Tower& tower, quadrant::Direction mount,
                      const quadrant::Enemy& enemy) {
        const auto* list = tower.GetEnemyList(mount);
        if (!list)
            return false;
        for (const auto& e : *list) {
            if (e.Get() == &enemy)
                return true;
        }
        return false;
    }
    int TowerTurns() const {
        return static_cast<int>(quadrant::TowerSpawner::Instance->TowerController()->GetDir());
    }

    // Stops the wave clock and clears the arena, so a test places its own enemies.
    void FreezeWaves() {
        Spawner().SetEnabled(false);
        for (quadrant::Enemy* enemy : Spawner().ActiveEnemies()) {
            if (quadrant::Tower::Instance)
                quadrant::Tower::Instance->RemoveEnemyToList(*enemy);
            Spawner().ReturnToPool(*enemy, 0.0f);
        }
        Step();
    }
    // A kind like `kind` whose enemies never walk: anywhere counts as within their
    // attack distance, so they stay idle where a test puts them.
    std::shared_ptr<const quadrant::EnemyTypeSO> StillKind(quadrant::EnemyType kind) {
        auto still = std::make_shared<quadrant::EnemyTypeSO>(*Spawner().KindOf(kind));
        still->AttackDistance = 1000.0f;
        return still;
    }
    // One enemy of `kind` through the spawner's pool, then moved to `at`.
    quadrant::Enemy& Place(quadrant::EnemyType kind, quadrant::Direction side, glm::vec3 at,
                           float health = 50.0f, float damage = 1.0f) {
        return Place(Spawner().KindOf(kind), side, at, health, damage);
    }
    quadrant::Enemy& Place(const std::shared_ptr<const quadrant::EnemyTypeSO>& kind,
                           quadrant::Direction side, glm::vec3 at, float health = 50.0f,
                           float damage = 1.0f) {
        quadrant::Enemy* enemy = Spawner().CreateEnemy(kind, side, health, damage);
        EXPECT_NE(enemy, nullptr);
        enemy->GetTransform().SetPosition(at);
        return *enemy;
    }
    std::vector<quadrant::Enemy*> Enemies() { return Spawner().ActiveEnemies(); }
    int CountLog(const std::string& text) const {
        int n = 0;
        for (const auto& line : engine_->GetLog().Lines())
            n += line.text == text ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace arenatest
