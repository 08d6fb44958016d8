#include <array>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiAnchor.h"
#include "game/arena/ColorGlyph.h"
#include "game/arena/Column.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/GameAssets.h"
#include "game/arena/InputSystem.h"
#include "game/arena/TowerSpawner.h"
#include "game/core/GameManager.h"
#include "game/progression/InGameData.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/scenes/Decoration.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RunScreen.h"
#include "game/scenes/SceneProps.h"
#include "game/scenes/TutorialPanels.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/Billboard.h"
#include "game/screens/BossBanner.h"
#include "game/screens/CameraContoller.h"
#include "game/screens/Destroy.h"
#include "game/screens/GameIcons.h"
#include "game/screens/HealthBar.h"
#include "game/screens/TapMark.h"

namespace quadrant {
namespace {

using engine::MeshKind;
using engine::Object;

// The board is laid out along the sides: `forward` runs from the tower toward the
// RightFront side (the top of the screen), `right` toward RightRear (the screen's
// right), so each side of the square is one edge of the board.
constexpr float kBoardHalf = 15.0f;
constexpr float kBoardYaw = 45.0f;  // turns a shape's local axes onto the board axes
constexpr float kTile = 7.5f;       // the floor's grid: 4 x 4 tiles
constexpr float kColumnDistance = 14.0f;

glm::vec3 BoardPoint(float right, float forward, float height = 0.0f) {
    return glm::vec3(arena::kTowerX, height, arena::kTowerZ) + arena::SideAxis(1) * right +
           arena::SideAxis(0) * forward;
}

// Turns a shape about the vertical; by default onto the board axes.
engine::MeshRenderer& Yawed(engine::MeshRenderer& r, float yaw = kBoardYaw) {
    r.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return r;
}

// The camera rig. The pivot stands on the ground between the tower and the LeftRear
// side (the bottom of the screen) and looks down toward RightFront; the camera is its
// first child, on its depth axis, where CameraContoller puts it for the attack distance
// (4.375 per unit) and from where it moves the pivot when the upgrade panel opens. The
// pivot is scaled by two, so that depth puts the camera 70 units out at the start: far
// enough for a natural lens, near enough that the board fills a portrait screen's
// width. The angles and the lens keep the whole board, its columns and the tower below
// the top bars and above the panel (the lower 40% of a portrait screen) when the panel
// is open, and on the screen when it is closed, at every attack distance a run can
// reach (farther only shrinks the view toward the pivot), in landscape too.
constexpr float kRigPitch = 52.0f;
constexpr float kRigScale = 2.0f;
constexpr float kCameraTilt = 1.5f;  // looks a little below the pivot's axis
constexpr float kFieldOfView = 50.5f;
constexpr float kStartAttackDistance = 8.0f;  // the permanent distance at level 0

void BuildCameraRig(engine::Engine& e) {
    auto& controller = e.CreateObject("CameraContoller").AddComponent<CameraContoller>();
    Object& pivot = e.CreateObject("CameraPivot");
    pivot.GetTransform().SetPosition(controller._uiHidePosition);
    pivot.GetTransform().SetEulerAngles({kRigPitch, arena::SideYaw(0), 0.0f});
    pivot.GetTransform().SetLocalScale(glm::vec3(kRigScale));
    Object& o = e.CreateObject(engine::Camera::kMainCameraName, &pivot);
    o.GetTransform().SetLocalPosition({0.0f, 0.0f, controller.DepthFor(kStartAttackDistance)});
    o.GetTransform().SetLocalEulerAngles({kCameraTilt, 0.0f, 0.0f});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = 1.0f;
    camera.farClip = 1500.0f;  // the top attack distance puts the camera ~950 units out
    camera.clearColor = {0.016f, 0.02f, 0.045f, 1.0f};
    camera.ambient = {0.2f, 0.23f, 0.34f};
    controller._cameraPivotTransform = engine::Ref<Object>(pivot);
}

// The board's floor, tiles, the two diagonals that part the four sides, and a glowing
// ring under the tower. Drawing cost matters on software renderers: the floor is a
// plane, which is drawn after the other solid shapes, so what stands on it hides the
// floor instead of painting over it; the ring and the pad inside it are flat cones for
// the same reason (drawn after the tower's cylinders), and all the marks are unlit.
void BuildFloor(engine::Engine& e) {
    Yawed(props::MakeShape(e, "ArenaFloor", MeshKind::Plane, BoardPoint(0.0f, 0.0f),
                           {2.0f * kBoardHalf, 1.0f, 2.0f * kBoardHalf},
                           {0.075f, 0.095f, 0.17f, 1}));
    const glm::vec4 grid(0.085f, 0.13f, 0.24f, 1);
    for (int i = -1; i <= 1; ++i) {
        const float at = kTile * static_cast<float>(i);
        const glm::vec3 size(0.07f, 0.02f, 2.0f * kBoardHalf - 0.4f);
        Yawed(props::MakeGlow(e, "GridAlong" + std::to_string(i + 1), MeshKind::Cube,
                              BoardPoint(at, 0.0f, 0.01f), size, grid));
        Yawed(props::MakeGlow(e, "GridAcross" + std::to_string(i + 1), MeshKind::Cube,
                              BoardPoint(0.0f, at, 0.01f), size, grid),
              kBoardYaw + 90.0f);
    }
    for (int i = 0; i < 2; ++i) {
        Yawed(props::MakeGlow(
                  e, "SideLine" + std::to_string(i), MeshKind::Cube, BoardPoint(0.0f, 0.0f, 0.015f),
                  {0.1f, 0.02f, 2.0f * kBoardHalf * 1.41f - 1.0f}, {0.13f, 0.2f, 0.36f, 1}),
              90.0f * static_cast<float>(i));
    }
    // A flat cone rises from its rim to its centre: both rims sit clear of the lines.
    props::MakeGlow(e, "TowerRing", MeshKind::Cone, BoardPoint(0.0f, 0.0f, 0.055f),
                    {7.0f, 0.03f, 7.0f}, {0.2f, 0.75f, 1.0f, 1});
    props::MakeGlow(e, "TowerPad", MeshKind::Cone, BoardPoint(0.0f, 0.0f, 0.105f),
                    {6.5f, 0.03f, 6.5f}, {0.05f, 0.065f, 0.12f, 1});
}

// A rail round the board that also shows the board's thickness, a neon strip on its
// inner edge, and a pylon at every corner.
void BuildBorder(engine::Engine& e) {
    const float rail = kBoardHalf + 0.2f;
    const glm::vec4 steel(0.12f, 0.15f, 0.25f, 1);
    const glm::vec4 neon(0.22f, 0.6f, 1.0f, 1);
    for (int i = 0; i < 4; ++i) {
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        const bool alongRight = i < 2;  // the top and bottom edges run along `right`
        const auto at = [&](float out, float height) {
            return alongRight ? BoardPoint(0.0f, sign * out, height)
                              : BoardPoint(sign * out, 0.0f, height);
        };
        const float yaw = alongRight ? kBoardYaw + 90.0f : kBoardYaw;
        const std::string n = std::to_string(i);
        Yawed(props::MakeShape(e, "Rail" + n, MeshKind::Cube, at(rail, -0.1f),
                               {0.4f, 1.0f, 2.0f * rail + 0.4f}, steel),
              yaw);
        Yawed(props::MakeGlow(e, "RailStrip" + n, MeshKind::Cube, at(rail - 0.22f, 0.36f),
                              {0.07f, 0.1f, 2.0f * rail}, neon),
              yaw);
    }
    for (int i = 0; i < 4; ++i) {
        const float r = i % 2 == 0 ? 1.0f : -1.0f;
        const float f = i < 2 ? 1.0f : -1.0f;
        Yawed(props::MakeShape(e, "Pylon" + std::to_string(i), MeshKind::Cube,
                               BoardPoint(r * rail, f * rail, 0.5f), {0.9f, 1.8f, 0.9f},
                               {0.1f, 0.12f, 0.2f, 1}, nullptr, {0.1f, 0.3f, 0.55f, 1}));
    }
    BuildArenaDecoration(e, BoardPoint(0.0f, 0.0f), arena::SideAxis(1), arena::SideAxis(0), rail);
}

// A dark strip on the floor under each side's spawn points, edged toward the tower by a
// strip that glows in the side's colour, with the colour's glyph lying on it; the side's
// first column drives both (its accent and one of its glyphs).
struct Gate {
    engine::Ref<engine::MeshRenderer> edge;
    engine::Ref<ColorGlyph> glyph;
};

Gate BuildSpawnGate(engine::Engine& e, int side) {
    const glm::vec3 along = arena::SideAxis(side);
    const glm::vec3 centre =
        glm::vec3(arena::kTowerX, 0.0f, arena::kTowerZ) + along * arena::kSpawnDistance;
    const float yaw = arena::SideYaw(side);
    const std::string n = DirectionName(static_cast<Direction>(side));
    Yawed(props::MakeShape(e, "SpawnGate" + n, MeshKind::Cube, centre + glm::vec3(0, 0.02f, 0),
                           {8.2f, 0.04f, 1.8f}, {0.14f, 0.17f, 0.3f, 1}),
          yaw);
    auto& edge =
        Yawed(props::MakeShape(e, "SpawnGateEdge" + n, MeshKind::Cube,
                               centre - along * 0.9f + glm::vec3(0, 0.03f, 0), {8.2f, 0.04f, 0.14f},
                               {0.05f, 0.06f, 0.1f, 1}, nullptr, {0.3f, 0.62f, 1.0f, 1}),
              yaw);
    // Tipped onto the floor with its top toward the top of the screen.
    Object& mark = e.CreateObject("SpawnGateGlyph" + n);
    mark.GetTransform().SetPosition(centre + glm::vec3(0.0f, 0.12f, 0.0f));
    mark.GetTransform().SetEulerAngles({90.0f, arena::SideYaw(0), 0.0f});
    ColorGlyph& glyph = arena::BuildColorGlyph(e, mark, glm::vec3(0.0f), 1.6f, false);
    return {engine::Ref<engine::MeshRenderer>(edge), engine::Ref<ColorGlyph>(glyph)};
}

// The arena's own marks over the 3D view, under the run's screen (whose panels cover
// them): the ring where a tap landed and the banner that announces a boss.
Object& BuildTapRing(engine::Engine& e) {
    Object& o = e.CreateObject("TapMark");
    auto& ring = o.AddComponent<engine::Image>(glm::vec4(0.7f, 0.95f, 1.0f, 0.9f));
    ring.icon = IconIndex(GameIcon::Ring);
    ring.preserveAspect = true;
    ring.sizeDelta = {120.0f, 120.0f};
    o.AddComponent<Destroy>(TapMark::kSeconds);
    return o;
}

Object& BuildBossBanner(engine::Engine& e) {
    Object& o = e.CreateObject("BossBanner");
    auto& panel = o.AddComponent<engine::Image>(glm::vec4(0.09f, 0.03f, 0.1f, 0.92f));
    panel.cornerRadius = 24.0f;
    panel.Place(engine::UiAnchor::Top, {0.0f, 246.0f}, {560.0f, 92.0f});
    auto& skull =
        ui::MakeChild(o, "BossBannerIcon").AddComponent<engine::Image>(ui::Palette::Danger);
    skull.icon = IconIndex(GameIcon::Skull);
    skull.preserveAspect = true;
    skull.Place(engine::UiAnchor::Left, {24.0f, 0.0f}, {60.0f, 60.0f});
    ui::MakeLabel(o, "BossBannerText", BossBanner::kText, 44.0f, ui::Palette::Gold, true)
        .Place(engine::UiAnchor::Center, {30.0f, 0.0f}, {440.0f, 70.0f});
    o.AddComponent<Destroy>(BossBanner::kSeconds);
    return o;
}

void BuildArenaMarks(engine::Engine& e) {
    Object& canvas = ui::MakeCanvas(e, "ArenaCanvas", -1);
    auto& taps = e.CreateObject("TapMarks").AddComponent<TapMark>();
    taps._canvas = engine::Ref<Object>(canvas);
    taps._markTemplate = BuildTapRing;
    auto& banner = e.CreateObject("BossBanners").AddComponent<BossBanner>();
    banner._canvas = engine::Ref<Object>(canvas);
    banner._bannerTemplate = BuildBossBanner;
}

// The camera rig, a cool key light and the board.
void BuildStage(engine::Engine& e) {
    BuildCameraRig(e);
    props::MakeSun(e, {58.0f, 80.0f, 0.0f}, 0.55f);
    BuildFloor(e);
    BuildBorder(e);
    BuildArenaMarks(e);
}

// Four points per side across the side's approach, each turned toward the tower so its
// right axis runs across the side: the spawner never picks the last of a list, spreads
// enemies up to kSpawnSpread to either side of the one it picks (the three bands meet
// without overlapping), and brings the boss to point 2 of RightFront, the middle.
constexpr float kSpawnSpread = 1.2f;
constexpr std::array<float, 4> kSpawnOffsets{-2.5f, 2.5f, 0.0f, 3.75f};

std::vector<engine::Ref<Object>> MakeSpawnPoints(engine::Engine& e, int side) {
    std::vector<engine::Ref<Object>> points;
    const glm::vec3 tower(arena::kTowerX, 0.0f, arena::kTowerZ);
    const glm::vec3 along = arena::SideAxis(side);
    const glm::vec3 across = arena::SideAxis(side + 1);
    for (std::size_t i = 0; i < kSpawnOffsets.size(); ++i) {
        Object& p = e.CreateObject(std::string("SpawnPoint") +
                                   DirectionName(static_cast<Direction>(side)) + std::to_string(i));
        p.GetTransform().SetPosition(tower + along * arena::kSpawnDistance +
                                     across * kSpawnOffsets[i] +
                                     glm::vec3(0.0f, EnemySpawner::kSpawnHeight, 0.0f));
        p.GetTransform().SetEulerAngles({0.0f, arena::SideYaw(side) + 180.0f, 0.0f});
        points.emplace_back(p);
    }
    return points;
}

// Two light columns near the edge of each side: a glowing core (its renderer carries
// the side colour) between a dark plinth and a dark cap, with the lamp on top that
// lights the side's half of the board, and the colour's glyph on its face toward the
// camera. The first column also drives the side's gate.
std::vector<engine::Ref<Column>> MakeColumns(engine::Engine& e, int side, const Gate& gate) {
    static const std::array<glm::vec4, 4> kLightTones{
        glm::vec4(0.3f, 1.0f, 0.4f, 1), glm::vec4(1.0f, 0.3f, 0.95f, 1),
        glm::vec4(1.0f, 0.3f, 0.2f, 1), glm::vec4(0.3f, 0.5f, 1.0f, 1)};
    constexpr float kHeight = 4.2f;
    constexpr float kWidth = 0.8f;
    const glm::vec3 core(kWidth, kHeight, kWidth);
    std::vector<engine::Ref<Column>> columns;
    const glm::vec3 tower(arena::kTowerX, 0.0f, arena::kTowerZ);
    const glm::vec3 along = arena::SideAxis(side);
    const glm::vec3 across = arena::SideAxis(side + 1);
    for (int i = 0; i < 2; ++i) {
        const float offset = i == 0 ? -5.0f : 5.0f;
        const std::string name =
            std::string("Column") + DirectionName(static_cast<Direction>(side)) + std::to_string(i);
        const glm::vec3 base = tower + along * kColumnDistance + across * offset;
        auto& mesh =
            props::MakeShape(e, name, MeshKind::Cylinder, base + glm::vec3(0, 0.5f * kHeight, 0),
                             core, {0.1f, 0.1f, 0.14f, 1}, nullptr, {0.16f, 0.18f, 0.26f, 1});
        Object& column = mesh.GetObject();
        // The parts are children of the scaled core, so their sizes are divided by it.
        props::MakeShape(e, "ColumnPlinth", MeshKind::Cylinder, {0.0f, -0.5f + 0.25f / kHeight, 0},
                         glm::vec3(1.15f, 0.5f, 1.15f) / core, {0.1f, 0.12f, 0.2f, 1}, &column);
        props::MakeShape(e, "ColumnCap", MeshKind::Cylinder, {0.0f, 0.5f, 0.0f},
                         glm::vec3(0.95f, 0.25f, 0.95f) / core, {0.1f, 0.12f, 0.2f, 1}, &column,
                         {0.05f, 0.08f, 0.14f, 1});
        Object& lamp = e.CreateObject("ColumnLight", &column);
        lamp.GetTransform().SetPosition(mesh.GetTransform().Position() +
                                        glm::vec3(0, 0.5f * kHeight + 0.3f, 0));
        lamp.GetTransform().LookAt(tower + along * 9.0f);
        auto& light =
            lamp.AddComponent<engine::Light>(engine::LightKind::Spot, glm::vec4(1.0f), 2.6f);
        light.range = 16.0f;
        light.spotAngle = 60.0f;
        // Not under the scaled core: a billboard at the column's middle carries the
        // glyph just in front of the core's face.
        Object& face = e.CreateObject(name + "Glyph");
        face.GetTransform().SetPosition(base + glm::vec3(0.0f, 0.55f * kHeight, 0.0f));
        face.AddComponent<Billboard>();
        auto& c = column.AddComponent<Column>();
        c._colors = kLightTones;
        c._glyphs.emplace_back(arena::BuildColorGlyph(e, face, {0.0f, 0.0f, -0.6f}, 1.2f, false));
        if (i == 0) {
            c._glyphs.push_back(gate.glyph);
            c._accents.push_back(gate.edge);
        }
        columns.emplace_back(c);
    }
    return columns;
}

void BuildSpawner(engine::Engine& e) {
    Object& o = e.CreateObject("EnemySpawner");
    auto& spawner = o.AddComponent<EnemySpawner>();
    spawner._gameBalance = LoadGameBalance(e);
    spawner._spawnSpread = kSpawnSpread;
    spawner.RightFrount_EnemySpawnPointList = MakeSpawnPoints(e, 0);
    spawner.RightRear_EnemySpawnPointList = MakeSpawnPoints(e, 1);
    spawner.LeftRear_EnemySpawnPointList = MakeSpawnPoints(e, 2);
    spawner.LeftFrount_EnemySpawnPointList = MakeSpawnPoints(e, 3);
    spawner.RightFrountColumnList = MakeColumns(e, 0, BuildSpawnGate(e, 0));
    spawner.RightRearColumnList = MakeColumns(e, 1, BuildSpawnGate(e, 1));
    spawner.LeftRearColumnList = MakeColumns(e, 2, BuildSpawnGate(e, 2));
    spawner.LeftFrountColumnList = MakeColumns(e, 3, BuildSpawnGate(e, 3));
}

}  // namespace

// The arena: the run's statistics, the tower builder, the tap input, the wave spawner
// and the guided first run, created in that order so they start in that order.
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
    BuildTutorialPanels(e);
}

void BuildTutorialScene(engine::Engine& e) {
    using engine::UiAnchor;
    props::MakeCamera(e, {0, 10, -10}, {0, 0, 0});
    engine::Object& canvas = ui::MakeCanvas(e, "TutorialCanvas");
    ui::MakeLabel(canvas, "TutorialTitle", "Tutorial", 64.0f, ui::Palette::Text, true)
        .Place(UiAnchor::Center, {0, 0}, {600, 100});
}

}  // namespace quadrant
