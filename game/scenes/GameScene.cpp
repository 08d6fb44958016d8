#include <array>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Light.h"
#include "engine/ui/UiAnchor.h"
#include "game/arena/Column.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/InputSystem.h"
#include "game/arena/TowerSpawner.h"
#include "game/core/GameManager.h"
#include "game/progression/InGameData.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneProps.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/HealthBar.h"

namespace quadrant {
namespace {

using engine::MeshKind;
using engine::Object;

// The floor, the camera over the whole arena (portrait) and the lights.
void BuildStage(engine::Engine& e) {
    props::MakeCamera(e, {arena::kTowerX, 46.0f, arena::kTowerZ - 26.0f},
                      {arena::kTowerX, 0.0f, arena::kTowerZ + 1.0f}, 60.0f);
    props::MakeSun(e, {55.0f, 35.0f, 0.0f}, 0.75f);
    props::MakeShape(e, "ArenaFloor", MeshKind::Cube, {arena::kTowerX, -0.25f, arena::kTowerZ},
                     {30.0f, 0.5f, 30.0f}, {0.11f, 0.13f, 0.19f, 1});
    // A faint cross on the floor marks where the four sides meet.
    for (int i = 0; i < 2; ++i) {
        auto& line = props::MakeShape(e, "SideLine" + std::to_string(i), MeshKind::Cube,
                                      {arena::kTowerX, 0.01f, arena::kTowerZ},
                                      {0.12f, 0.02f, 40.0f}, {0.2f, 0.24f, 0.34f, 1});
        line.GetTransform().SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(i), 0.0f});
    }
}

// A bar of the run's screen: the slider draws itself, HealthBar moves it.
HealthBar& MakeRunBar(Object& canvas, const std::string& name, glm::vec4 fill, float y,
                      float height) {
    engine::Slider& slider = ui::MakeBar(canvas, name, fill);
    slider.Place(engine::UiAnchor::Top, {0.0f, y}, {520.0f, height});
    auto& bar = slider.GetObject().AddComponent<HealthBar>();
    bar._healthSlider = engine::Ref<engine::Slider>(slider);
    return bar;
}

void BuildRunScreen(engine::Engine& e, InGameData& data) {
    Object& canvas = ui::MakeCanvas(e, "GameCanvas");
    data._healthBar =
        engine::Ref<HealthBar>(MakeRunBar(canvas, "HealthBar", ui::Palette::Danger, 150.0f, 34.0f));
    data._manaBar =
        engine::Ref<HealthBar>(MakeRunBar(canvas, "ManaBar", ui::Palette::Accent, 196.0f, 24.0f));
    engine::Button& menu =
        ui::MakeButton(canvas, "MainMenuButton", "MENU", ui::Palette::PanelLight, 34.0f);
    menu.Place(engine::UiAnchor::TopLeft, {110, 70}, {180, 80});
    menu.OnClick.Subscribe(menu, [] {
        if (GameManager::Instance)
            GameManager::Instance->MainMenuButton_Func();
    });
}

// Four points per side across the side's approach; the spawner never picks the last
// of a list, and the boss takes point 2 of RightFront.
std::vector<engine::Ref<Object>> MakeSpawnPoints(engine::Engine& e, int side) {
    std::vector<engine::Ref<Object>> points;
    const glm::vec3 tower(arena::kTowerX, 0.0f, arena::kTowerZ);
    const glm::vec3 along = arena::SideAxis(side);
    const glm::vec3 across = arena::SideAxis(side + 1);
    for (int i = 0; i < 4; ++i) {
        Object& p = e.CreateObject(std::string("SpawnPoint") +
                                   DirectionName(static_cast<Direction>(side)) + std::to_string(i));
        const float offset = -3.0f + 2.0f * static_cast<float>(i);
        p.GetTransform().SetPosition(tower + along * arena::kSpawnDistance + across * offset +
                                     glm::vec3(0.0f, EnemySpawner::kSpawnHeight, 0.0f));
        points.emplace_back(p);
    }
    return points;
}

// Two light columns at the outer corners of each side.
std::vector<engine::Ref<Column>> MakeColumns(engine::Engine& e, int side) {
    static const std::array<glm::vec4, 4> kLightTones{
        glm::vec4(0.3f, 1.0f, 0.4f, 1), glm::vec4(1.0f, 0.3f, 0.95f, 1),
        glm::vec4(1.0f, 0.3f, 0.2f, 1), glm::vec4(0.3f, 0.5f, 1.0f, 1)};
    std::vector<engine::Ref<Column>> columns;
    const glm::vec3 tower(arena::kTowerX, 0.0f, arena::kTowerZ);
    const glm::vec3 along = arena::SideAxis(side);
    const glm::vec3 across = arena::SideAxis(side + 1);
    for (int i = 0; i < 2; ++i) {
        const float offset = i == 0 ? -5.0f : 5.0f;
        auto& mesh = props::MakeShape(
            e,
            std::string("Column") + DirectionName(static_cast<Direction>(side)) + std::to_string(i),
            MeshKind::Cylinder, tower + along * 14.5f + across * offset + glm::vec3(0, 2.0f, 0),
            {0.7f, 4.0f, 0.7f}, {0.3f, 0.32f, 0.4f, 1});
        Object& column = mesh.GetObject();
        Object& lamp = e.CreateObject("ColumnLight", &column);
        lamp.GetTransform().SetPosition(mesh.GetTransform().Position() + glm::vec3(0, 2.4f, 0));
        lamp.GetTransform().LookAt(tower + along * 9.0f);
        auto& light =
            lamp.AddComponent<engine::Light>(engine::LightKind::Spot, glm::vec4(1.0f), 2.5f);
        light.range = 16.0f;
        light.spotAngle = 55.0f;
        auto& c = column.AddComponent<Column>();
        c._colors = kLightTones;
        columns.emplace_back(c);
    }
    return columns;
}

void BuildSpawner(engine::Engine& e) {
    Object& o = e.CreateObject("EnemySpawner");
    auto& spawner = o.AddComponent<EnemySpawner>();
    if (engine::Resources* r = engine::Resources::Of(e)) {
        if (const nlohmann::json* balance = r->Data("GameAssets/GameBalance.json")) {
            spawner._gameBalance = GameBalanceSO::FromJson(*balance);
        }
    }
    spawner.RightFrount_EnemySpawnPointList = MakeSpawnPoints(e, 0);
    spawner.RightRear_EnemySpawnPointList = MakeSpawnPoints(e, 1);
    spawner.LeftRear_EnemySpawnPointList = MakeSpawnPoints(e, 2);
    spawner.LeftFrount_EnemySpawnPointList = MakeSpawnPoints(e, 3);
    spawner.RightFrountColumnList = MakeColumns(e, 0);
    spawner.RightRearColumnList = MakeColumns(e, 1);
    spawner.LeftRearColumnList = MakeColumns(e, 2);
    spawner.LeftFrountColumnList = MakeColumns(e, 3);
}

}  // namespace

// The arena: the run's statistics, the tower builder, the tap input and the wave
// spawner, created in that order so they start in that order.
void BuildGameScene(engine::Engine& e) {
    arena::RegisterArenaResources(e);
    BuildStage(e);
    auto& data = e.CreateObject("InGameData").AddComponent<InGameData>();
    BuildRunScreen(e, data);
    auto& towers = e.CreateObject("TowerSpawner").AddComponent<TowerSpawner>();
    towers.TowerTemplate = arena::BuildTower;
    towers.PlayerTemplate = arena::BuildPlayer;
    towers._playerMaterialList = arena::TurretMaterials();
    e.CreateObject("InputSystem").AddComponent<InputSystem>();
    BuildSpawner(e);
}

void BuildTutorialScene(engine::Engine& e) {
    using engine::UiAnchor;
    props::MakeCamera(e, {0, 10, -10}, {0, 0, 0});
    engine::Object& canvas = ui::MakeCanvas(e, "TutorialCanvas");
    ui::MakeLabel(canvas, "TutorialTitle", "Tutorial", 64.0f, ui::Palette::Text, true)
        .Place(UiAnchor::Center, {0, 0}, {600, 100});
}

}  // namespace quadrant
