#include "game/scenes/Decoration.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/UiAnchor.h"
#include "game/decoration/CorridorWalker.h"
#include "game/decoration/FPSCounter.h"
#include "game/decoration/FrameRateDisplay.h"
#include "game/decoration/LEDNode.h"
#include "game/decoration/MainRandomShipMovementController.h"
#include "game/decoration/SwitchMoveCorridor1.h"
#include "game/decoration/SwitchMoveCorridor2.h"
#include "game/scenes/SceneProps.h"
#include "game/scenes/UiFactory.h"

namespace quadrant {
namespace {

using engine::MeshKind;
using engine::Object;

// A chain of running lights, one node at each point, the first node first. The nodes
// share one material until each makes its own copy when it first glows.
struct ChainLook {
    glm::vec4 color;
    glm::vec3 size;
    float maxIntensity;
};

void BuildChain(engine::Engine& e, const std::string& name, const std::vector<glm::vec3>& points,
                const ChainLook& look, float yaw = 0.0f) {
    engine::Ref<LEDNode> prev;
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::MeshRenderer& r = props::MakeShape(e, name + std::to_string(i), MeshKind::Cube,
                                                   points[i], look.size, look.color);
        r.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        auto& node = r.GetObject().AddComponent<LEDNode>();
        node.isFirstNode = i == 0;
        node.prevNode = prev;
        node.maxIntensity = look.maxIntensity;
        prev = engine::Ref<LEDNode>(node);
    }
}

// Points round a circle on the ground plane, starting on +X and turning toward +Z.
std::vector<glm::vec3> Ring(const glm::vec3& centre, float radius, int count) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius);
    }
    return points;
}

// ---- Ships ----------------------------------------------------------------------

// Ships point along +Z, their travel direction once turned to the route's end.
Object& BuildDart(engine::Engine& e) {
    Object& ship = e.CreateObject("ShipDart");
    props::MakeShape(e, "ShipDartBody", MeshKind::Cube, {0, 0, 0}, {0.55f, 0.3f, 2.2f},
                     {0.55f, 0.6f, 0.72f, 1}, &ship);
    props::MakeShape(e, "ShipDartWings", MeshKind::Cube, {0, 0, -0.3f}, {2.6f, 0.08f, 0.8f},
                     {0.35f, 0.4f, 0.55f, 1}, &ship);
    props::MakeGlow(e, "ShipDartEngine", MeshKind::Cube, {0, 0, -1.15f}, {0.4f, 0.22f, 0.12f},
                    {1.0f, 0.62f, 0.2f, 1}, &ship);
    props::MakeGlow(e, "ShipDartLights", MeshKind::Cube, {0, 0.05f, -0.3f}, {2.7f, 0.05f, 0.12f},
                    {1.0f, 0.25f, 0.35f, 1}, &ship);
    return ship;
}

Object& BuildSaucer(engine::Engine& e) {
    Object& ship = e.CreateObject("ShipSaucer");
    props::MakeShape(e, "ShipSaucerHull", MeshKind::Cylinder, {0, 0, 0}, {2.2f, 0.18f, 2.2f},
                     {0.5f, 0.52f, 0.6f, 1}, &ship);
    props::MakeShape(e, "ShipSaucerDome", MeshKind::Sphere, {0, 0.12f, 0}, {0.9f, 0.5f, 0.9f},
                     {0.3f, 0.7f, 0.9f, 1}, &ship, {0.05f, 0.25f, 0.35f, 1});
    props::MakeGlow(e, "ShipSaucerRing", MeshKind::Cylinder, {0, -0.1f, 0}, {1.6f, 0.06f, 1.6f},
                    {0.35f, 1.0f, 0.6f, 1}, &ship);
    return ship;
}

Object& BuildHauler(engine::Engine& e) {
    Object& ship = e.CreateObject("ShipHauler");
    props::MakeShape(e, "ShipHaulerHull", MeshKind::Cube, {0, 0, 0}, {1.0f, 0.7f, 3.0f},
                     {0.42f, 0.38f, 0.5f, 1}, &ship);
    props::MakeShape(e, "ShipHaulerBridge", MeshKind::Cube, {0, 0.45f, 1.0f}, {0.6f, 0.3f, 0.6f},
                     {0.55f, 0.55f, 0.65f, 1}, &ship);
    props::MakeGlow(e, "ShipHaulerEngineL", MeshKind::Cube, {-0.3f, 0, -1.55f}, {0.3f, 0.3f, 0.1f},
                    {0.3f, 0.75f, 1.0f, 1}, &ship);
    props::MakeGlow(e, "ShipHaulerEngineR", MeshKind::Cube, {0.3f, 0, -1.55f}, {0.3f, 0.3f, 0.1f},
                    {0.3f, 0.75f, 1.0f, 1}, &ship);
    return ship;
}

// Route ends far out on either side of the menu's view, at several depths and heights
// below the floor's level, so the ships pass behind the floating floor.
void BuildShips(engine::Engine& e) {
    Object& o = e.CreateObject("MainRandomShipMovementController");
    auto& ships = o.AddComponent<MainRandomShipMovementController>();
    ships._enemiesTemplates = {BuildDart, BuildSaucer, BuildHauler};
    const glm::vec3 ends[] = {{-46, -5, 34}, {-46, -11, 44}, {-46, -2, 26}, {-46, -16, 52}};
    for (int side = 0; side < 2; ++side) {
        auto& list = side == 0 ? ships._firstPosition : ships._secondPosition;
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p = ends[i];
            if (side == 1) {
                p.x = -p.x;
                p.y = ends[(i + 1) % 4].y;  // the heights of the other side come in another order
            }
            Object& end = e.CreateObject("ShipRouteEnd" + std::to_string(side) + std::to_string(i));
            end.GetTransform().SetPosition(p);
            list.emplace_back(end);
        }
    }
}

// ---- The looping stairway -------------------------------------------------------
//
// A stairway down, in a space of its own scaled to a small model far behind the menu's
// tower. The figure walks down the stair that the corridor carries. The first switch,
// at the bottom of the stair's run along -X, swings the corridor round under the figure
// so the stair runs along +Z from there; the second switch, half way down that run,
// carries the corridor and the figure back to the run along -X at the same height on
// the stair. The two places of the corridor are the switches' own; the stair's length,
// slope and the switches' positions below follow from them so that the walk loops:
// one loop goes down the stair's whole length (kRun) and the jump back up the corridor
// makes is the stair's whole drop.
constexpr float kSpaceScale = 0.05f;
const glm::vec3 kSpacePosition{-5.0f, -15.3f, 25.7f};
constexpr float kRun = 120.0f;  // the stair's length, in the space's units
constexpr float kDrop =
    SwitchMoveCorridor2::kCorridorPosition.y - SwitchMoveCorridor1::kCorridorPosition.y;
constexpr float kSlope = kDrop / kRun;
constexpr float kHalfRun = 0.5f * kRun;  // walked on each of the two headings
// The figure's line on the stair, in the corridor's frame, where the first switch
// fires: across the stair (x) and along it (z). The jump at the first switch must not
// move the figure across the stair, which fixes x - z; one loop must be one stair
// length, which fixes x + z.
constexpr glm::vec3 kCorridorStep =
    SwitchMoveCorridor2::kCorridorPosition - SwitchMoveCorridor1::kCorridorPosition;
constexpr float kLineX = 0.5f * (kCorridorStep.x - kRun - kCorridorStep.z);
constexpr float kLineZ = kLineX + kCorridorStep.z;

glm::vec3 FirstSwitchPoint() {
    return SwitchMoveCorridor1::kCorridorPosition + glm::vec3(kLineX, 0.0f, kLineZ);
}
glm::vec3 SecondSwitchPoint() {
    return FirstSwitchPoint() + glm::vec3(0.0f, -kSlope * kHalfRun, kHalfRun);
}

void BuildStairs(engine::Engine& e, Object& corridor) {
    constexpr int kSteps = 14;
    const float step = kRun / static_cast<float>(kSteps - 2);
    for (int i = 0; i < kSteps; ++i) {
        const float z = kLineZ + step * (static_cast<float>(i) - 1.0f + 0.5f);
        const float top = -kSlope * (z - kLineZ);
        props::MakeShape(e, "StairStep" + std::to_string(i), MeshKind::Cube,
                         {kLineX, top - 3.0f, z}, {18.0f, 6.0f, step + 0.4f},
                         {0.3f, 0.34f, 0.5f, 1}, &corridor, {0.07f, 0.09f, 0.18f, 1});
    }
    const float length = std::sqrt(kRun * kRun + kDrop * kDrop) + 2.0f * step;
    const float pitch = std::atan(kSlope) * 57.29578f;
    for (int side = 0; side < 2; ++side) {
        const float x = kLineX + (side == 0 ? -9.5f : 9.5f);
        engine::MeshRenderer& rail =
            props::MakeGlow(e, "StairRail" + std::to_string(side), MeshKind::Cube,
                            {x, 4.0f - kSlope * kHalfRun, kLineZ + kHalfRun}, {1.2f, 1.2f, length},
                            {0.95f, 0.45f, 0.85f, 1}, &corridor);
        rail.GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
}

Object& BuildFigure(engine::Engine& e, Object& space, Object& corridor) {
    Object& player = e.CreateObject("player", &space);
    props::MakeShape(e, "FigureBody", MeshKind::Capsule, {0, 11.0f, 0}, {4.5f, 8.0f, 3.5f},
                     {0.9f, 0.85f, 0.75f, 1}, &player, {0.25f, 0.2f, 0.1f, 1});
    props::MakeShape(e, "FigureHead", MeshKind::Sphere, {0, 17.5f, 0}, glm::vec3(3.6f),
                     {0.95f, 0.8f, 0.6f, 1}, &player, {0.2f, 0.15f, 0.1f, 1});
    auto leg = [&](const char* name, float x) -> Object& {
        Object& hip = e.CreateObject(name, &player);
        hip.GetTransform().SetLocalPosition({x, 7.5f, 0});
        props::MakeShape(e, std::string(name) + "Mesh", MeshKind::Cube, {0, -3.75f, 0},
                         {1.6f, 7.5f, 1.6f}, {0.25f, 0.3f, 0.5f, 1}, &hip);
        return hip;
    };
    Object& left = leg("FigureLeftLeg", -1.2f);
    Object& right = leg("FigureRightLeg", 1.2f);
    auto& capsule = player.AddComponent<engine::CapsuleCollider>(2.0f, 20.0f, 1);
    capsule.center = {0.0f, 10.0f, 0.0f};
    auto& walker = player.AddComponent<CorridorWalker>();
    walker._corridor = engine::Ref<Object>(corridor);
    walker._speed = 16.0f;
    walker._slope = kSlope;
    walker._groundHeight = kSlope * kLineZ;
    walker._leftLeg = engine::Ref<Object>(left);
    walker._rightLeg = engine::Ref<Object>(right);
    return player;
}

// The corridor starts where the second switch leaves it, with the figure at the top of
// the run along -X, walking down toward the first switch.
void BuildLoopingStairway(engine::Engine& e) {
    Object& space = e.CreateObject("StairwaySpace");
    space.GetTransform().SetPosition(kSpacePosition);
    space.GetTransform().SetLocalScale(glm::vec3(kSpaceScale));
    Object& corridor = e.CreateObject("StairwayCorridor", &space);
    corridor.GetTransform().SetLocalPosition(SwitchMoveCorridor2::kCorridorPosition);
    corridor.GetTransform().SetEulerAngles(SwitchMoveCorridor2::kCorridorEuler);
    BuildStairs(e, corridor);
    Object& player = BuildFigure(e, space, corridor);
    // Where the second switch puts the figure: the stair's top on the run along -X.
    const glm::vec3 start = FirstSwitchPoint() + glm::vec3(kHalfRun, kSlope * kHalfRun, 0.0f);
    player.GetTransform().SetLocalPosition(start);
    player.GetTransform().SetEulerAngles(SwitchMoveCorridor2::kCorridorEuler);

    Object& s1 = e.CreateObject("StairwaySwitch1", &space);
    Object& s2 = e.CreateObject("StairwaySwitch2", &space);
    s1.GetTransform().SetLocalPosition(FirstSwitchPoint() + glm::vec3(0, 10.0f, 0));
    s2.GetTransform().SetLocalPosition(SecondSwitchPoint() + glm::vec3(0, 10.0f, 0));
    s1.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 40.0f, 30.0f)).isTrigger = true;
    s2.AddComponent<engine::BoxCollider>(glm::vec3(30.0f, 40.0f, 0.5f)).isTrigger = true;
    auto& first = s1.AddComponent<SwitchMoveCorridor1>();
    auto& second = s2.AddComponent<SwitchMoveCorridor2>();
    first.corridor = second.corridor = engine::Ref<Object>(corridor);
    first.player = second.player = engine::Ref<Object>(player);
    first.switch2 = engine::Ref<Object>(s2);
    second.switch1 = engine::Ref<Object>(s1);
}

}  // namespace

engine::Object& BuildFrameRateDisplay(engine::Engine& e) {
    Object& canvas = ui::MakeCanvas(e, "FrameRateCanvas", 100);
    Object& display = ui::MakeChild(canvas, "FrameRateDisplay");
    auto& text = ui::MakeLabel(display, "FPSText", "0", 20.0f, ui::Palette::Good, true);
    text.Place(engine::UiAnchor::TopLeft, {8, 0}, {60, 24});
    text.align = engine::TextAlign::Right;
    auto& caption = ui::MakeLabel(display, "FPSCaption", "FPS", 20.0f, ui::Palette::Muted, true);
    caption.Place(engine::UiAnchor::TopLeft, {74, 0}, {60, 24});
    caption.align = engine::TextAlign::Left;
    auto& counter = canvas.AddComponent<FPSCounter>();
    counter._fpsText = engine::Ref<engine::Text>(text);
    auto& setting = canvas.AddComponent<FrameRateDisplay>();
    setting._display = engine::Ref<Object>(display);
    display.SetActive(false);
    return canvas;
}

void BuildMenuDecoration(engine::Engine& e) {
    BuildChain(e, "TowerLed", Ring({0, 1.0f, 0}, 1.13f, 16),
               {{0.12f, 0.3f, 0.45f, 1}, {0.16f, 0.14f, 0.16f}, 6.0f});
    BuildChain(e, "FloorLed", Ring({0, 0.02f, 0}, 4.35f, 28),
               {{0.3f, 0.14f, 0.42f, 1}, {0.3f, 0.06f, 0.3f}, 6.0f});
    BuildShips(e);
    BuildLoopingStairway(e);
    BuildFrameRateDisplay(e);
}

void BuildArenaDecoration(engine::Engine& e, const glm::vec3& centre, const glm::vec3& right,
                          const glm::vec3& forward, float rail) {
    // One chain per rail, each running from one corner to the next, all the same way
    // round, so four lights chase each other round the board.
    const glm::vec2 corners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    constexpr int kNodes = 12;
    const float inset = 1.4f;  // clear of the corner pylons
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side];
        const glm::vec2 b = corners[(side + 1) % 4];
        std::vector<glm::vec3> points;
        for (int i = 0; i < kNodes; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kNodes - 1);
            const glm::vec2 along = glm::normalize(b - a);
            const glm::vec2 p = a * rail + along * (inset + t * (2.0f * rail - 2.0f * inset));
            points.push_back(centre + right * p.x + forward * p.y + glm::vec3(0, 0.43f, 0));
        }
        // The nodes lie along their rail.
        const glm::vec3 dir = points.back() - points.front();
        const float yaw = std::atan2(dir.x, dir.z) * 57.29578f;
        BuildChain(e, "RailLed" + std::to_string(side), points,
                   {{0.12f, 0.3f, 0.45f, 1}, {0.14f, 0.06f, 0.55f}, 6.0f}, yaw);
    }
    BuildFrameRateDisplay(e);
}

}  // namespace quadrant
