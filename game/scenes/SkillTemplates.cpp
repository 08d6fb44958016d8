/*
 * Builds the objects behind a run's skills: the rocket with its explosion and destroying area, the
 * satellite, the skill button, and the bar with its SkillManager. BuildSkillBar is the entry point
 * and hands the other builders to the manager as functions, so no rocket, satellite or button
 * exists when it returns. The rocket in turn carries the builders of its explosion and area. Each
 * builder makes a fresh object through the engine and returns a reference to it, with its
 * components already wired to one another.
 */
#include "game/scenes/SkillTemplates.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnchor.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/scenes/ModelParts.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/Destroy.h"
#include "game/screens/GameIcons.h"
#include "game/skills/CircularMotion.h"
#include "game/skills/CircularSkill.h"
#include "game/skills/InGameSkillUI.h"
#include "game/skills/Rocket.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SphereAreaEnemyDestroy.h"

namespace quadrant {
namespace skills {
namespace {

using engine::MeshKind;
using engine::Object;

using props::Burst;
using props::Mat;
using props::Mesh;

// A glow that keeps emitting while its object lives.
engine::ParticleEffect& Glow(engine::Engine& e, Object& parent, const std::string& name, float rate,
                             float lifetime, float size, glm::vec4 color) {
    // Fixes the last argument at 0.4 for the glows here; the returned effect can still be tuned by
    // the caller, as BuildDestroyArea does.
    return props::ParticleGlow(e, parent, name, rate, lifetime, size, color, 0.4f);
}

}  // namespace

// The explosion and the destroying area are stored as functions, so calling this creates neither.
// The model points along +Y, with the nose at 0.85 and the flame at -0.8, so anything that turns
// the rocket has to treat local up as forward.
Object& BuildRocket(engine::Engine& e) {
    Object& root = e.CreateObject("Rocket");
    auto& rocket = root.AddComponent<Rocket>();
    rocket._destroyParticle = BuildRocketExplosion;
    rocket._enemyAreaKillTemplate = BuildDestroyArea;
    Mesh(e, root, "RocketBody", MeshKind::Capsule, {0, 0, 0}, {0.45f, 1.3f, 0.45f},
         Mat("RocketBody", {0.9f, 0.92f, 1.0f, 1}, {0.1f, 0.12f, 0.2f, 1}));
    Mesh(e, root, "RocketNose", MeshKind::Cone, {0, 0.85f, 0}, {0.42f, 0.5f, 0.42f},
         Mat("RocketNose", {1.0f, 0.25f, 0.25f, 1}, {0.5f, 0.05f, 0.05f, 1}));
    auto& trail = root.AddComponent<engine::Trail>(0.5f);
    trail.width = 0.45f;
    trail.headColor = {1.0f, 0.8f, 0.35f, 1.0f};
    // Alpha 0 at the tail lets the trail fade out instead of ending in a hard edge.
    trail.tailColor = {1.0f, 0.3f, 0.1f, 0.0f};
    trail.minVertexDistance = 0.05f;
    // Glow takes no position, so an empty child set 0.8 below the centre carries the flame to the
    // tail.
    Object& flame = e.CreateObject("RocketFlameHolder", &root);
    flame.GetTransform().SetLocalPosition({0, -0.8f, 0});
    Glow(e, flame, "RocketFlame", 50.0f, 0.3f, 0.9f, {1.0f, 0.6f, 0.2f, 0.9f});
    return root;
}

Object& BuildRocketExplosion(engine::Engine& e) {
    // A null parent makes the explosion an object of its own, not a child of the rocket it is
    // built for.
    auto& p = Burst(e, nullptr, "ShockBombExplosion", 90, 1.0f, 6.0f, 15.0f, 1.3f,
                    {1.0f, 0.95f, 0.7f, 1.0f}, {0.3f, 0.55f, 1.0f, 0.0f}, 1.2f);
    Object& o = p.GetObject();
    // The flash hangs under the burst's object, so the one reference returned covers both effects.
    auto& flash = Burst(e, &o, "ShockBombFlash", 1, 0.35f, 0.0f, 0.0f, 10.0f,
                        {0.75f, 0.9f, 1.0f, 0.9f}, {0.3f, 0.6f, 1.0f, 0.0f}, 1.2f);
    flash.endSize = 16.0f;
    return o;
}

// The collider, the destroying component and the Destroy timer share the root, while the sparks
// sit on a child and leave with it. The root's origin is the sphere's centre, so the root belongs
// at the burst point.
Object& BuildDestroyArea(engine::Engine& e) {
    Object& root = e.CreateObject("ShockBombArea");
    auto& sphere = root.AddComponent<engine::SphereCollider>(kAreaRadius);
    sphere.isTrigger = true;
    root.AddComponent<SphereAreaEnemyDestroy>();
    root.AddComponent<Destroy>(kAreaSeconds);
    // Crackling sparks at the enemies' flight height, across the part of the area that
    // reaches down to it.
    Object& field = e.CreateObject("ShockBombField", &root);
    // With the root at kBurstHeight the two heights cancel out, which puts the sparks at world
    // height kOrbitHeight, 4. Placing the root at another height shifts the sparks by the same
    // amount.
    field.GetTransform().SetLocalPosition({0.0f, kOrbitHeight - Rocket::kBurstHeight, 0.0f});
    auto& sparks = Glow(e, field, "ShockBombSparks", 90.0f, 0.5f, 0.7f, {0.4f, 0.75f, 1.0f, 0.9f});
    // Narrower than the 6-unit sphere, because a slice away from its centre is smaller: about 4
    // units off, the radius is sqrt(36 - 16), or roughly 4.5.
    sparks.radius = 4.5f;
    sparks.startSpeedMax = 2.5f;
    return root;
}

// The root holds the life and the motion, and two children ride on it: the visible body and the
// destroying sphere. Both half-axes are 8, so the orbit is a circle, and at 0.9 radians per second
// a lap takes about 7 seconds.
Object& BuildSatellite(engine::Engine& e) {
    Object& root = e.CreateObject("Satellite");
    auto& life = root.AddComponent<CircularSkill>();
    auto& motion = root.AddComponent<CircularMotion>();
    motion.w = kOrbitHalfX;
    motion.h = kOrbitHalfZ;
    motion.y = kOrbitHeight;
    motion._speed = kOrbitSpeed;
    Object& body = e.CreateObject("SatelliteBody", &root);
    Mesh(e, body, "SatelliteCore", MeshKind::Cube, {0, 0, 0}, {0.8f, 0.8f, 1.0f},
         Mat("SatelliteCore", {1.0f, 0.82f, 0.35f, 1}, {0.35f, 0.25f, 0.05f, 1}));
    const auto panelMat = Mat("SatellitePanel", {0.15f, 0.4f, 1.0f, 1}, {0.1f, 0.3f, 0.9f, 1});
    Mesh(e, body, "SatellitePanelLeft", MeshKind::Cube, {-1.3f, 0, 0}, {1.6f, 0.08f, 0.8f},
         panelMat);
    Mesh(e, body, "SatellitePanelRight", MeshKind::Cube, {1.3f, 0, 0}, {1.6f, 0.08f, 0.8f},
         panelMat);
    Mesh(e, body, "SatelliteDish", MeshKind::Cone, {0, 0.6f, 0}, {0.7f, 0.3f, 0.7f},
         Mat("SatelliteDish", {0.9f, 0.92f, 1.0f, 1}, {0.2f, 0.2f, 0.25f, 1}));
    Glow(e, body, "SatelliteGlow", 30.0f, 0.4f, 1.6f, {0.4f, 1.0f, 0.75f, 0.6f});
    auto& trail = body.AddComponent<engine::Trail>(0.6f);
    trail.width = 0.5f;
    trail.headColor = {0.4f, 1.0f, 0.75f, 0.9f};
    trail.tailColor = {0.2f, 0.5f, 1.0f, 0.0f};
    // Just the body is listed here. The killer is its sibling under the root, so what is done to
    // the listed meshes does not reach the collider.
    life._meshs.emplace_back(body);
    // Captures nothing and uses the engine passed in, so it can run long after this function has
    // returned.
    life._destroyParticle = [](engine::Engine& en) -> Object& {
        auto& p = Burst(en, nullptr, "SatelliteBreakUp", 60, 0.9f, 3.0f, 10.0f, 0.8f,
                        {1.0f, 0.9f, 0.5f, 1.0f}, {0.3f, 0.6f, 1.0f, 0.0f}, 1.2f);
        return p.GetObject();
    };
    // The destroying body rides with the satellite until it is gone.
    Object& killer = e.CreateObject("SatelliteKiller", &root);
    auto& sphere = killer.AddComponent<engine::SphereCollider>(kSatelliteBodyRadius);
    sphere.isTrigger = true;
    killer.AddComponent<SphereAreaEnemyDestroy>();
    return root;
}

// The view gets references to the button, the picture and the cooldown overlay made here. No
// picture or caption is set, so the button stays blank until a card is applied to it.
Object& BuildSkillButton(engine::Engine& e) {
    using engine::UiAnchor;
    Object& o = e.CreateObject("SkillButton");
    auto& button = o.AddComponent<engine::Button>();
    button.color = ui::Palette::PanelLight;
    button.cornerRadius = 22.0f;
    button.disabledTint = glm::vec4(0.6f, 0.6f, 0.65f, 1.0f);
    button.sizeDelta = {104.0f, 104.0f};
    auto& view = o.AddComponent<InGameSkillUI>();
    view._button = engine::Ref<engine::Button>(button);
    auto& art = ui::MakeChild(o, "SkillImage").AddComponent<engine::Image>();
    art.preserveAspect = true;
    // In a 104-unit button, 6 above and 74 of picture leave 24 units free below.
    art.Place(UiAnchor::Top, {0, 6}, {74, 74});
    view._skillImage = engine::Ref<engine::Image>(art);
    auto& cooldown = ui::MakeChild(o, "SkillCooldown")
                         .AddComponent<engine::Image>(glm::vec4(0.2f, 0.78f, 1.0f, 0.35f));
    cooldown.cornerRadius = 22.0f;
    cooldown.fill = engine::ImageFill::Vertical;
    // Starts empty, so a new button shows no cooldown. The radius of 22 matches the button's,
    // which keeps a full overlay inside its rounded corners.
    cooldown.fillAmount = 0.0f;
    cooldown.Stretch();
    view._cooldownImage = engine::Ref<engine::Image>(cooldown);
    return o;
}

}  // namespace skills

// The bar goes under the canvas, but the manager and the launch points are separate objects
// outside it.
SkillManager& BuildSkillBar(engine::Engine& e, engine::Object& canvas) {
    using engine::Object;
    using engine::UiAnchor;
    auto& bar = ui::MakeChild(canvas, "SkillBar").AddComponent<engine::Widget>();
    // Offsets grow downwards, so the negative y lifts the bar off the bottom edge.
    bar.Place(UiAnchor::BottomLeft, {20.0f, -124.0f}, {104.0f, 104.0f});
    auto& manager = e.CreateObject("SkillManager").AddComponent<SkillManager>();
    manager._inGameSkillUIParent = engine::Ref<Object>(bar.GetObject());
    manager._inGameSkillUITemplate = skills::BuildSkillButton;
    manager._rocketTemplate = skills::BuildRocket;
    manager._circularKillerTemplate = skills::BuildSatellite;
    manager._skillCards = LoadSkillCards(e);
    for (int side = 0; side < 4; ++side) {
        Object& point = e.CreateObject("RocketSpawnPoint" + std::to_string(side));
        point.GetTransform().SetPosition(glm::vec3(arena::kTowerX, 0.0f, arena::kTowerZ) +
                                         arena::SideAxis(side) * skills::kLaunchDistance);
        // Pushed in side order, so the index in this list is the side number: entry 2 is
        // RocketSpawnPoint2, 8.5 units from the tower along SideAxis(2).
        manager._rocketSpawnTransform.emplace_back(point);
    }
    return manager;
}

}  // namespace quadrant
