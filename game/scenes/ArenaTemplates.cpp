/*
 * Builds the arena's objects in code: the tower, its turrets, the enemies, coins, tracers and
 * burst effects. A builder creates a root object, adds its components, hangs meshes and helper
 * objects below it and then points the components at those parts. Things needed again during play
 * are handed over as builder functions, which the tower, turret and enemy keep in their members.
 * BuildGameAssets gathers the coin and enemy builders with the sounds, and RegisterArenaResources
 * makes that collection available by name. Side numbers and colour numbers from 0 to 3 serve as
 * list positions throughout, so loop order matters.
 */
#include "game/scenes/ArenaTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "engine/ui/Slider.h"
#include "game/arena/Coin.h"
#include "game/arena/ColorGlyph.h"
#include "game/arena/Enemy.h"
#include "game/arena/GameAssets.h"
#include "game/arena/Player.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerController.h"
#include "game/arena/TowerEnemyDetector.h"
#include "game/audio/SoundLibrary.h"
#include "game/core/Helpers.h"
#include "game/scenes/ModelParts.h"
#include "game/screens/Billboard.h"
#include "game/screens/HealthBar.h"

namespace quadrant::arena {
namespace {

using engine::MeshKind;
using engine::Object;

constexpr float kPi = 3.14159265358979f;

using props::Mat;
using props::Mesh;

// Scales the three colour channels and leaves alpha at 1, so a weaker glow is darker but not
// transparent: at strength 0.55 a full channel becomes 0.55.
glm::vec4 Glow(ColorType c, float strength) {
    const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(c);
    return {rgb.x * strength, rgb.y * strength, rgb.z * strength, 1.0f};
}

// A one-shot burst in the arena that removes itself once its particles have faded.
engine::ParticleEffect& Burst(engine::Engine& e, const std::string& name, int count, float lifetime,
                              float speedMin, float speedMax, float size, glm::vec4 from,
                              glm::vec4 to) {
    return props::Burst(e, nullptr, name, count, lifetime, speedMin, speedMax, size, from, to,
                        1.5f);
}

// A second, short-lived layer of a burst: one big soft flash where it starts.
void AddFlash(engine::Engine& e, Object& parent, float size, glm::vec4 color, float lifetime) {
    // The flash is a child of the burst, so it goes wherever the burst is placed. Its single
    // particle has no speed: it stays at the centre, swells to 1.6 times its size (3.6 becomes
    // 5.76) and fades out. The end colour repeats the start's channels with alpha 0, so the hue
    // does not shift on the way.
    Object& o = e.CreateObject("Flash", &parent);
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.duration = 0.05f;
    p.burstCount = 1;
    p.lifetime = lifetime;
    p.startSpeedMin = 0.0f;
    p.startSpeedMax = 0.0f;
    p.startSize = size;
    p.endSize = size * 1.6f;
    p.startColor = color;
    p.endColor = {color.x, color.y, color.z, 0.0f};
}

// A soft additive glow that rides with a moving object (tracer heads, engines, coins).
engine::ParticleEffect& AddGlow(engine::Engine& e, Object& parent, const std::string& name,
                                float rate, float lifetime, float size, glm::vec4 color,
                                bool worldSpace) {
    // With worldSpace true the particles stay where they were emitted and trail behind a moving
    // parent, as the coin's glints do; with false they travel along with it, as the tracers' glow
    // does.
    return props::ParticleGlow(e, parent, name, rate, lifetime, size, color, 0.3f, worldSpace);
}

// The turret's two bonus effects, played while the colour bonus holds. They live in
// the turret's space, so they stretch with its tall bonus scale into a crackling
// column: fast white-blue sparks (the charge) and slower rising motes (the healing).
void Electricity(engine::Engine& e, Object& parent) {
    Object& sparks = e.CreateObject("LevelUpParticle", &parent);
    sparks.GetTransform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    auto& p = sparks.AddComponent<engine::ParticleEffect>();
    p.looping = true;
    // Nothing is emitted until other code starts the effect; being looping, it then runs on until
    // it is stopped. The same holds for the motes below.
    p.playOnCreate = false;
    p.duration = 1.0f;
    p.burstCount = 0;
    // With no burst, the rate alone feeds the effect. At 90 a second and about 0.13 seconds of
    // life, some 12 sparks are alive at a time; the motes, 14 a second for 0.7 seconds, come to
    // about 10.
    p.rate = 90.0f;
    p.lifetime = 0.13f;
    p.lifetimeVariation = 0.5f;
    p.startSpeedMin = 2.0f;
    p.startSpeedMax = 4.0f;
    p.radius = 0.42f;
    p.startSize = 0.16f;
    p.endSize = 0.02f;
    p.startColor = {0.7f, 0.9f, 1.0f, 1.0f};
    p.endColor = {0.3f, 0.55f, 1.0f, 0.0f};
    p.worldSpace = false;

    Object& motes = e.CreateObject("HealingParticle", &parent);
    motes.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    // The cone emits along its own z axis; pitching it by -90 degrees points that axis up, so the
    // motes rise.
    motes.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& m = motes.AddComponent<engine::ParticleEffect>();
    m.looping = true;
    m.playOnCreate = false;
    m.duration = 1.0f;
    m.burstCount = 0;
    m.rate = 14.0f;
    m.lifetime = 0.7f;
    m.lifetimeVariation = 0.3f;
    m.shape = engine::ParticleShape::Cone;
    m.coneAngle = 12.0f;
    m.startSpeedMin = 0.25f;
    m.startSpeedMax = 0.5f;
    m.radius = 0.4f;
    m.startSize = 0.16f;
    m.endSize = 0.0f;
    m.startColor = {1.0f, 0.95f, 0.6f, 0.9f};
    m.endColor = {0.5f, 1.0f, 0.6f, 0.0f};
    m.worldSpace = false;
}

// Relies on side numbers and Direction values being the same; BuildTower makes the same cast for
// its detectors.
const char* SideName(int side) {
    return DirectionName(static_cast<Direction>(side));
}

// The measurements in which the enemy kinds differ, read by BuildEnemy and BuildEnemyHealthBar.
// Both heights count from the enemy's root, not from each other.
struct EnemyLook {
    float size;            // rough length of the model, for the muzzle
    float colliderRadius;  // what the turrets' rays hit
    float glyphHeight;     // the colour glyph floats over the model...
    float glyphSize;
    float barHeight;  // ...and the health bar over the glyph (the difference is up the screen)
    float barWidth;
    // The starting colour, given to both the enemy and its glyph so that the two agree.
    ColorType color;
};

// The values are positional, in the order of the EnemyLook fields: size, collider radius, glyph
// height, glyph size, bar height, bar width, colour. Inserting a field in the middle would shift
// the rows without a compile error where the types still fit.
EnemyLook LookOf(EnemyType kind) {
    switch (kind) {
        case EnemyType::Basic:
            return {1.0f, 1.0f, 0.95f, 0.85f, 1.75f, 1.3f, ColorType::Green};
        case EnemyType::Slowly:
            return {1.2f, 1.1f, 1.25f, 0.9f, 2.1f, 1.6f, ColorType::Red};
        case EnemyType::Speedy:
            return {0.9f, 1.0f, 0.75f, 0.8f, 1.55f, 1.1f, ColorType::Blue};
        case EnemyType::BOS:
            return {2.4f, 1.7f, 2.35f, 1.3f, 3.6f, 2.8f, ColorType::Magenta};
    }
    // Reached only for a value outside the four kinds, which then gets the same figures as Basic.
    return {1.0f, 1.0f, 0.95f, 0.85f, 1.75f, 1.3f, ColorType::Green};
}

using Tinted = std::vector<engine::Ref<engine::MeshRenderer>>;

// A saucer drone: the dome and the disc take the colour of the side it comes from.
void BasicModel(engine::Engine& e, Object& model, Tinted& tinted) {
    // White, because the colour comes from the tint: disc and body go into the tinted list, while
    // the eye is left out and keeps its own material. As in the other models, the front is +z.
    const auto body = Mat("BasicBody", {1, 1, 1, 1}, {0.07f, 0.07f, 0.07f, 1});
    tinted.emplace_back(
        Mesh(e, model, "Disc", MeshKind::Cylinder, {0, 0, 0}, {1.3f, 0.14f, 1.3f}, body));
    tinted.emplace_back(
        Mesh(e, model, "Body", MeshKind::Sphere, {0, 0.08f, -0.05f}, {0.78f, 0.6f, 0.78f}, body));
    Mesh(e, model, "Eye", MeshKind::Sphere, {0, 0.14f, 0.34f}, {0.3f, 0.2f, 0.2f},
         Mat("EnemyEye", {1, 0.95f, 0.8f, 1}, {1, 0.85f, 0.5f, 1}, true));
}

// A heavy brute: a wide crimson hull with armour on top, two track pods and a hot slit.
void SlowlyModel(engine::Engine& e, Object& model, Tinted& tinted) {
    const auto hull = Mat("SlowlyBody", {0.78f, 0.12f, 0.1f, 1}, {0.16f, 0.02f, 0.02f, 1});
    const auto armour = Mat("SlowlyArmour", {0.22f, 0.08f, 0.09f, 1});
    tinted.emplace_back(
        Mesh(e, model, "Body", MeshKind::Cube, {0, 0, 0}, {1.45f, 0.7f, 1.3f}, hull));
    Mesh(e, model, "Armour", MeshKind::Cube, {0, 0.45f, -0.1f}, {1.0f, 0.28f, 0.9f}, armour);
    // The pods mirror each other. With the hull reaching 0.725 to either side and a pod 0.42 wide
    // centred at 0.86, the pod starts at 0.65, so it overlaps the hull slightly and leaves no gap.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -0.86f : 0.86f;
        Mesh(e, model, "Pod" + std::to_string(i), MeshKind::Cube, {x, -0.1f, 0.0f},
             {0.42f, 0.62f, 1.5f}, armour);
    }
    Mesh(e, model, "Eye", MeshKind::Cube, {0, 0.12f, 0.66f}, {0.85f, 0.12f, 0.06f},
         Mat("SlowlyEye", {1, 0.6f, 0.2f, 1}, {1, 0.45f, 0.1f, 1}, true));
}

// A small dart: a flat blue nose cone, swept dark wings and a glowing engine.
void SpeedyModel(engine::Engine& e, Object& model, Tinted& tinted) {
    const auto body = Mat("SpeedyBody", {0.18f, 0.4f, 1.0f, 1}, {0.03f, 0.08f, 0.25f, 1});
    const auto wing = Mat("SpeedyWing", {0.1f, 0.13f, 0.25f, 1}, {0.02f, 0.05f, 0.15f, 1});
    // The cone stands along y, and the 90 degree pitch lays it down to point forward. The scale
    // applies before the turn, so 1.45 is the dart's length and the z value 0.3 ends up as its
    // height, which makes it flat.
    tinted.emplace_back(Mesh(e, model, "Body", MeshKind::Cone, {0, 0, 0.1f}, {0.5f, 1.45f, 0.3f},
                             body, {90.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 2; ++i) {
        // The sign mirrors both position and yaw. A yaw of +32 on the right and -32 on the left
        // moves either wing's outer end backwards, giving the sweep.
        const float side = i == 0 ? -1.0f : 1.0f;
        Mesh(e, model, "Wing" + std::to_string(i), MeshKind::Cube, {side * 0.38f, 0, -0.3f},
             {0.75f, 0.05f, 0.3f}, wing, {0.0f, side * 32.0f, 0.0f});
    }
    // A separate object at the tail, so that the trail starts there and not at the middle of the
    // model.
    Object& engineGlow = e.CreateObject("Engine", &model);
    engineGlow.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.62f});
    Mesh(e, engineGlow, "EngineCore", MeshKind::Sphere, {0, 0, 0}, {0.26f, 0.2f, 0.2f},
         Mat("SpeedyEngine", {0.6f, 0.9f, 1, 1}, {0.3f, 0.6f, 1, 1}, true));
    auto& exhaust = engineGlow.AddComponent<engine::Trail>(0.22f);
    exhaust.width = 0.32f;
    exhaust.headColor = {0.35f, 0.7f, 1.0f, 0.8f};
    exhaust.tailColor = {0.1f, 0.3f, 1.0f, 0.0f};
    exhaust.minVertexDistance = 0.1f;
}

// The boss: a huge magenta core in a dark armour belt ringed with spikes, two horns
// and one burning eye, over a glowing halo.
void BossModel(engine::Engine& e, Object& model, Tinted& tinted) {
    const auto body = Mat("BossBody", {0.5f, 0.06f, 0.55f, 1}, {0.22f, 0.0f, 0.25f, 1});
    const auto dark = Mat("BossArmour", {0.14f, 0.08f, 0.18f, 1}, {0.05f, 0.0f, 0.06f, 1});
    tinted.emplace_back(Mesh(e, model, "Body", MeshKind::Sphere, {0, 0, 0}, glm::vec3(2.2f), body));
    Mesh(e, model, "Belt", MeshKind::Cylinder, {0, -0.05f, 0}, {2.6f, 0.5f, 2.6f}, dark);
    Mesh(e, model, "Halo", MeshKind::Cylinder, {0, -0.35f, 0}, {3.4f, 0.05f, 3.4f},
         Mat("BossHalo", {1.0f, 0.25f, 0.9f, 1}, {0, 0, 0, 1}, true));
    for (int i = 0; i < 6; ++i) {
        // Gives 30, 90, 150, 210, 270 and 330 degrees. The 30 degree offset keeps the front, yaw
        // 0, free of a spike below the eye.
        const float yaw = 30.0f + 60.0f * static_cast<float>(i);
        const glm::vec3 out(std::sin(yaw * kPi / 180.0f), 0.0f, std::cos(yaw * kPi / 180.0f));
        // The position is pushed out along the yaw direction and the rotation uses the same yaw:
        // the pitch lays the cone down, the yaw turns its tip outwards. For i = 1, yaw is 90, out
        // is (1, 0, 0) and the spike sits at (1.55, -0.05, 0).
        Mesh(e, model, "Spike" + std::to_string(i), MeshKind::Cone,
             out * 1.55f - glm::vec3(0, 0.05f, 0), {0.38f, 0.9f, 0.38f}, dark, {90.0f, yaw, 0.0f});
    }
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // The roll takes the opposite sign of the side, so the tips lean apart; the pitch of -15
        // tilts both of them backwards.
        Mesh(e, model, "Horn" + std::to_string(i), MeshKind::Cone, {side * 0.55f, 1.15f, 0.1f},
             {0.35f, 1.0f, 0.35f}, dark, {-15.0f, 0.0f, -side * 25.0f});
    }
    Mesh(e, model, "Eye", MeshKind::Sphere, {0, 0.3f, 0.98f}, {0.7f, 0.4f, 0.35f},
         Mat("BossEye", {1, 0.75f, 1, 1}, {1, 0.3f, 0.8f, 1}, true));
}

// The model of each kind; the returned renderers are the ones a spawner may recolour.
Tinted BuildEnemyModel(engine::Engine& e, Object& model, EnemyType kind) {
    // Filled by the model functions with the parts they allow to be recoloured; eyes, armour and
    // wings are left out. BuildEnemy stores the list in the enemy.
    Tinted tinted;
    switch (kind) {
        case EnemyType::Basic:
            BasicModel(e, model, tinted);
            break;
        case EnemyType::Slowly:
            SlowlyModel(e, model, tinted);
            break;
        case EnemyType::Speedy:
            SpeedyModel(e, model, tinted);
            break;
        case EnemyType::BOS:
            BossModel(e, model, tinted);
            break;
    }
    return tinted;
}

// A small bar over the enemy's glyph, on the label that faces the camera: the slider
// holds the value, the fill mesh shows it.
HealthBar& BuildEnemyHealthBar(engine::Engine& e, Object& label, const EnemyLook& look,
                               bool isBoss) {
    Object& bar = e.CreateObject("HealthBar", &label);
    // The label already sits at glyphHeight, so the bar needs just the difference: for the boss
    // 3.6 - 2.35 = 1.25. As the label faces the camera, this offset runs up the screen.
    bar.GetTransform().SetLocalPosition({0.0f, look.barHeight - look.glyphHeight, 0.0f});
    auto& slider = bar.AddComponent<engine::Slider>();
    auto& view = bar.AddComponent<HealthBar>();
    view._healthSlider = engine::Ref<engine::Slider>(slider);
    const float width = look.barWidth;
    const float height = isBoss ? 0.3f : 0.2f;
    // The back plate shows as a border of 0.07 at the sides and 0.06 above and below. Shifted by
    // 0.02 and 0.04 thick, it begins at z = 0, while the fill begins at -0.025; the two front
    // faces therefore do not share a plane and cannot flicker.
    Mesh(e, bar, "Back", MeshKind::Cube, {0, 0, 0.02f}, {width + 0.14f, height + 0.12f, 0.04f},
         Mat("BarBack", {0.02f, 0.03f, 0.06f, 1}, {0, 0, 0, 1}, true));
    const glm::vec4 fillColor =
        isBoss ? glm::vec4(1.0f, 0.3f, 0.75f, 1) : glm::vec4(0.35f, 1.0f, 0.45f, 1);
    auto& fill = Mesh(e, bar, "Fill", MeshKind::Cube, {0, 0, 0}, {width, height, 0.05f},
                      Mat("BarFill", fillColor, {0, 0, 0, 1}, true));
    view._worldFill = engine::Ref<Object>(fill.GetObject());
    // The full width goes along with the fill object, and has to match the width the mesh was
    // built with or a full bar would have the wrong length.
    view._worldFillWidth = width;
    // The bar starts inactive and stays off the screen until something activates it.
    bar.SetActive(false);
    return view;
}

// The tower's look, in its own space (the ground is 0.9 below its origin): a plinth, a
// slate body with neon bands, a wide crown with a socket under each mount and a glowing
// core between the turrets. The body is as wide as the tower's collider, which the
// enemies' shots hit.
void BuildTowerModel(engine::Engine& e, Object& root) {
    // The heights tie the parts together. The plinth is 0.4 tall around -0.7 and the body 3.2 tall
    // around 0.7, so both start at the ground, -0.9, and the body ends at 2.3, inside the crown.
    // Moving or resizing one part means checking its neighbours.
    const auto steel = Mat("TowerPlinth", {0.12f, 0.14f, 0.22f, 1});
    const auto slate = Mat("TowerBody", {0.4f, 0.46f, 0.64f, 1}, {0.03f, 0.05f, 0.09f, 1});
    const auto trim = Mat("TowerTrim", {0.13f, 0.16f, 0.25f, 1}, {0.03f, 0.07f, 0.12f, 1});
    const auto neon = Mat("TowerNeon", {0.25f, 0.8f, 1.0f, 1}, {0, 0, 0, 1}, true);
    const auto socket = Mat("TowerSocket", {0.07f, 0.08f, 0.13f, 1}, {0, 0, 0, 1}, true);
    Mesh(e, root, "Plinth", MeshKind::Cylinder, {0, -0.7f, 0}, {4.6f, 0.4f, 4.6f}, steel);
    Mesh(e, root, "Body", MeshKind::Cylinder, {0, 0.7f, 0}, {2.4f, 3.2f, 2.4f}, slate);
    for (int i = 0; i < 2; ++i) {
        // The bands lie at heights -0.1 and 1.1. They are 2.5 wide against the body's 2.4, so they
        // stand out by 0.05 instead of vanishing inside it.
        Mesh(e, root, "Band" + std::to_string(i), MeshKind::Cylinder,
             {0, -0.1f + 1.2f * static_cast<float>(i), 0}, {2.5f, 0.09f, 2.5f}, neon);
    }
    Mesh(e, root, "Crown", MeshKind::Cylinder, {0, 2.3f, 0}, {4.0f, 0.25f, 4.0f}, trim);
    Mesh(e, root, "CrownRim", MeshKind::Cylinder, {0, 2.15f, 0}, {4.1f, 0.07f, 4.1f}, neon);
    for (int i = 0; i < 4; ++i) {
        // Uses the same axis and radius as the mounts in BuildTower, which keeps a socket lined up
        // with its mount. The crown's top is at 2.425 and the disc spans 2.41 to 2.49, so it rests
        // on the crown, slightly sunk in.
        Mesh(e, root, "Socket" + std::to_string(i), MeshKind::Cylinder,
             SideAxis(i) * kMountRadius + glm::vec3(0.0f, 2.45f, 0.0f), {1.5f, 0.08f, 1.5f},
             socket);
    }
    Mesh(e, root, "Core", MeshKind::Sphere, {0, 2.8f, 0}, glm::vec3(0.8f),
         Mat("TowerCore", {0.6f, 0.95f, 1, 1}, {0.3f, 0.75f, 1, 1}, true));
}

}  // namespace

// The unit vector on the ground that a side looks along. Side 0, at 45 degrees, gives about (0.71,
// 0, 0.71). An object turned by SideYaw has its +z along this vector, so positions and rotations
// built from the two agree.
glm::vec3 SideAxis(int side) {
    const float yaw = SideYaw(side) * kPi / 180.0f;
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

// The sides face the diagonals: 0 to 3 give 45, 135, 225 and 315 degrees. The double remainder
// wraps other numbers too, including negative ones, for which % alone would be negative: -1
// becomes 3, that is 315, and 4 becomes 0.
float SideYaw(int side) {
    return 45.0f + 90.0f * static_cast<float>(((side % 4) + 4) % 4);
}

// One material per colour, listed so that the position equals the ColorType value; callers can
// index with the colour.
std::vector<std::shared_ptr<engine::Material>> TurretMaterials() {
    std::vector<std::shared_ptr<engine::Material>> list;
    for (int c = 0; c < 4; ++c) {
        const auto color = static_cast<ColorType>(c);
        const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(color);
        // Lifts the dark end so that no channel turns black: 0 becomes 0.12 and 1 becomes 0.92.
        // The alpha term adds 0.2 so that an alpha of 1 comes out as 0.8 + 0.2 = 1 again.
        list.push_back(Mat(std::string("Turret") + ColorTypeName(color),
                           rgb * 0.8f + glm::vec4(0.12f, 0.12f, 0.12f, 0.2f), Glow(color, 0.55f)));
    }
    return list;
}

ColorGlyph& BuildColorGlyph(engine::Engine& e, Object& parent, const glm::vec3& position,
                            float size, bool facesCamera) {
    // Both materials are created on the first call and shared by the glyphs built afterwards, so
    // changing one at run time would change all those glyphs.
    static const auto fill = Mat("GlyphFill", {1, 1, 1, 1}, {0, 0, 0, 1}, true);
    static const auto rim = Mat("GlyphRim", {0.02f, 0.03f, 0.06f, 1}, {0, 0, 0, 1}, true);
    Object& root = e.CreateObject("ColorGlyph", &parent);
    root.GetTransform().SetLocalPosition(position);
    root.GetTransform().SetLocalScale(glm::vec3(size));
    auto& glyph = root.AddComponent<ColorGlyph>();
    auto& fillMesh = Mesh(e, root, "GlyphFill", MeshKind::Cube, {}, glm::vec3(1.0f), fill);
    auto& rimMesh = Mesh(e, root, "GlyphRim", MeshKind::Cube, {}, glm::vec3(1.0f), rim);
    // Fill and rim begin as hidden unit cubes. BuildEnemy gives its glyph a colour straight away
    // through SetColorType; the glyphs over the tower's mounts get none here.
    fillMesh.visible = false;
    rimMesh.visible = false;
    glyph._fill = engine::Ref<engine::MeshRenderer>(fillMesh);
    glyph._rim = engine::Ref<engine::MeshRenderer>(rimMesh);
    // Left out when a parent already turns to the camera, as the enemy's label does; a second
    // Billboard would be needless work.
    if (facesCamera)
        root.AddComponent<Billboard>();
    return glyph;
}

Object& BuildTower(engine::Engine& e) {
    Object& root = e.CreateObject("Tower");
    root.SetLayer(kTowerLayer);
    auto& tower = root.AddComponent<Tower>();
    root.AddComponent<TowerController>();
    auto& body = root.AddComponent<engine::CapsuleCollider>(1.2f, 3.6f, 1);
    // Same centre height as the Body mesh, and a radius of 1.2 for its width of 2.4. Shots would
    // hit away from the visible body if just one of them moved.
    body.center = {0.0f, 0.7f, 0.0f};

    BuildTowerModel(e, root);

    for (int i = 0; i < 4; ++i) {
        Object& mount = e.CreateObject(std::string("Mount") + SideName(i), &root);
        // The mount stands out along the side's axis and is turned by the matching yaw, so its own
        // +z points away from the tower. That is why the glyph's offset of 0.7 along z lands on
        // the outer edge.
        mount.GetTransform().SetLocalPosition(SideAxis(i) * kMountRadius +
                                              glm::vec3(0.0f, 1.35f, 0.0f));
        mount.GetTransform().SetLocalEulerAngles({0.0f, SideYaw(i), 0.0f});
        // Over the turret's outer edge, clear of it at its tallest (with the colour bonus).
        BuildColorGlyph(e, mount, {0.0f, 2.75f, 0.7f}, 1.2f, true);
        // Appended in side order, so the list position is the side number.
        tower.PlayerSpawmTransformList.emplace_back(mount);
    }
    // The volume in front of each mount reaches past the spawn points and covers the
    // flying height; it turns with the tower.
    Object& detectors = e.CreateObject("EnemyDetectors", &root);
    for (int i = 0; i < 4; ++i) {
        Object& d = e.CreateObject(std::string("Detector") + SideName(i), &detectors);
        d.SetLayer(kDetectorLayer);
        // The detector object stays at the tower's centre and is just turned. The box's own
        // centre, 10 along its z, is what puts the volume in front of that side.
        d.GetTransform().SetLocalEulerAngles({0.0f, SideYaw(i), 0.0f});
        auto& box = d.AddComponent<engine::BoxCollider>(glm::vec3(9.0f, 6.0f, 18.0f));
        // A trigger reports overlaps without acting as a solid obstacle, so enemies can enter it.
        box.isTrigger = true;
        box.center = {0.0f, 3.1f, 10.0f};
        d.AddComponent<TowerEnemyDetector>(static_cast<Direction>(i));
    }
    // Placed in world coordinates from constants and without capturing the tower, so it does not
    // depend on the tower object still being there.
    tower._towerDestroyParticle = [](engine::Engine& en) -> Object& {
        Object& fx = BuildTowerDestroyEffect(en);
        fx.GetTransform().SetPosition({kTowerX, 1.6f, kTowerZ});
        return fx;
    };
    tower._towerLevelUpParticle = [](engine::Engine& en) -> Object& {
        Object& fx = BuildLevelUpEffect(en);
        fx.GetTransform().SetLocalPosition({0.0f, 3.4f, 0.0f});
        return fx;
    };
    return root;
}

Object& BuildPlayer(engine::Engine& e) {
    Object& root = e.CreateObject("Player");
    auto& player = root.AddComponent<Player>();
    // The turret is scaled to (1.2, 3, 1.2) with the colour bonus and (0.8, 2, 0.8)
    // without, so its parts are modelled 2.5 times flatter than they look. Its base is
    // 1.2 wide without the bonus and 1.8 with it, as wide as the mounts' spacing allows.
    const auto white = Mat("TurretWhite", {1, 1, 1, 1});
    const auto metal = Mat("TurretMetal", {0.2f, 0.22f, 0.3f, 1}, {0.02f, 0.03f, 0.05f, 1});
    // The width 1.5 gives 1.5 x 0.8 = 1.2 and 1.5 x 1.2 = 1.8 for the two turret scales. The
    // height scale is 2.5 times the width scale in both cases (2 / 0.8 and 3 / 1.2), so the part
    // keeps its proportions.
    auto& base =
        Mesh(e, root, "Base", MeshKind::Cylinder, {0, 0.12f, 0}, {1.5f, 0.2f, 1.5f}, white);
    // Barrel, tip and muzzle hang below the head, so turning the head carries the firing point
    // along while the base stays still.
    Object& head = e.CreateObject("Head", &root);
    head.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    auto& headMesh =
        Mesh(e, head, "HeadMesh", MeshKind::Sphere, {0, 0, 0}, {1.3f, 0.18f, 1.3f}, white);
    Mesh(e, head, "Cowl", MeshKind::Cube, {0, 0.04f, -0.36f}, {0.8f, 0.08f, 0.45f}, metal);
    // Laid forward by the pitch, the barrel is 0.76 long around z = 0.72 and so ends at 1.1,
    // exactly where the tip and the muzzle are. A new length or position has to move those two as
    // well. The z scale 0.08 becomes its height, thin because the turret is stretched upwards.
    Mesh(e, head, "Barrel", MeshKind::Cylinder, {0, 0.0f, 0.72f}, {0.24f, 0.76f, 0.08f}, metal,
         {90.0f, 0.0f, 0.0f});
    Mesh(e, head, "MuzzleTip", MeshKind::Sphere, {0, 0.0f, 1.1f}, {0.28f, 0.08f, 0.28f},
         Mat("TurretTip", {0.85f, 0.95f, 1, 1}, {0, 0, 0, 1}, true));
    Object& muzzle = e.CreateObject("Muzzle", &head);
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.1f});
    Object& spot = e.CreateObject("SpotLight", &root);
    spot.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.3f});
    spot.GetTransform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
    auto& light = spot.AddComponent<engine::Light>(engine::LightKind::Spot, glm::vec4(1.0f), 2.0f);
    light.range = 12.0f;
    light.spotAngle = 50.0f;
    Electricity(e, root);

    // Only the base and the head dome are listed, the two parts built with the white material; the
    // metal parts and the tip stay outside the list.
    player.PlayerMeshRenderers = {engine::Ref<engine::MeshRenderer>(base),
                                  engine::Ref<engine::MeshRenderer>(headMesh)};
    player._lazerTowerTransform = engine::Ref<Object>(head);
    player._bulletSpawnTransform = engine::Ref<Object>(muzzle);
    player._spotLight = engine::Ref<engine::Light>(light);
    // Limits the turret to the layer BuildEnemy puts on its root, where the collider is. Enemies
    // are set up the other way round, with the tower's layer.
    player.mask = engine::LayerBit(kEnemyLayer);
    for (int c = 0; c < 4; ++c) {
        player._bulletTrailRenderers[static_cast<std::size_t>(c)] =
            [c](engine::Engine& en) -> Object& {
            return BuildTurretTracer(en, static_cast<ColorType>(c));
        };
    }
    player._hitParticleSystem = BuildHitEffect;
    player._BOSHitParticleSystem = BuildBossHitEffect;
    return root;
}

Object& BuildEnemy(engine::Engine& e, EnemyType kind) {
    const EnemyLook look = LookOf(kind);
    Object& root = e.CreateObject("Enemy");
    root.SetLayer(kEnemyLayer);
    auto& enemy = root.AddComponent<Enemy>();
    root.AddComponent<engine::SphereCollider>(look.colliderRadius);
    // The model is a child of its own, so moving or turning it leaves the collider, the muzzle and
    // the label where they are.
    Object& model = e.CreateObject("Model", &root);
    enemy.MeshRenderers = BuildEnemyModel(e, model, kind);
    enemy._animator = engine::Ref<Object>(model);
    Object& muzzle = e.CreateObject("Muzzle", &root);
    // Ahead of the model in proportion to its size: 0.54 for Speedy, 1.44 for the boss.
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.6f * look.size});
    enemy._bulletSpawnTransform = engine::Ref<Object>(muzzle);
    enemy._myColor = look.color;
    enemy.mask = engine::LayerBit(kTowerLayer);
    // Captured by value, since the enemy keeps this function after BuildEnemy has returned.
    enemy._bulletTrailRenderer = [kind](engine::Engine& en) -> Object& {
        return BuildEnemyTracer(en, kind);
    };
    enemy._hitParticleSystem = BuildHitEffect;
    enemy._destroyParticle = BuildDeathEffect;
    enemy._killingBlowNumber = {{1.0f, 0.95f, 0.55f, 1.0f}, 22.0f, 0.7f, 1.2f, true};
    // Kills close together stack their rewards a line apart instead of overprinting.
    enemy._rewardCaption = {{1.0f, 0.85f, 0.3f, 1.0f}, 18.0f, 0.9f, 1.8f, false, 0.7f};
    // One billboard over the model carries the colour glyph and, above it on the screen,
    // the health bar, so an enemy costs one facing a frame.
    Object& label = e.CreateObject("Label", &root);
    label.GetTransform().SetLocalPosition({0.0f, look.glyphHeight, 0.0f});
    label.AddComponent<Billboard>();
    enemy._healthBar =
        engine::Ref<HealthBar>(BuildEnemyHealthBar(e, label, look, kind == EnemyType::BOS));
    // Placed at the label's origin and without a billboard of its own, as the label already faces
    // the camera.
    ColorGlyph& glyph = BuildColorGlyph(e, label, glm::vec3(0.0f), look.glyphSize, false);
    glyph.SetColorType(look.color);
    enemy._colorGlyph = engine::Ref<ColorGlyph>(glyph);
    return root;
}

Object& BuildCoin(engine::Engine& e) {
    Object& root = e.CreateObject("Coin");
    root.AddComponent<Coin>();
    // Children inherit this flattened scale, so the face below divides its wanted size by it: 0.4
    // / 0.7 is about 0.57 and 0.12 / 0.1 is 1.2, which comes out as 0.4 wide and 0.12 thick. Its
    // offset is not divided: 0.2 x 0.1 lifts it by 0.02, so its top is at 0.08, above the coin's
    // at 0.05.
    const glm::vec3 scale(0.7f, 0.1f, 0.7f);
    root.AddComponent<engine::MeshRenderer>(
        MeshKind::Cylinder, Mat("Coin", {1.0f, 0.78f, 0.22f, 1}, {0.55f, 0.38f, 0.06f, 1}));
    root.GetTransform().SetLocalScale(scale);
    // A bright raised face (sized against the coin's own scale) and a few glints that
    // also trail the coin on its flight to the tower.
    Mesh(e, root, "Face", MeshKind::Cylinder, {0, 0.2f, 0}, glm::vec3(0.4f, 0.12f, 0.4f) / scale,
         Mat("CoinFace", {1.0f, 0.93f, 0.55f, 1}, {0, 0, 0, 1}, true));
    auto& glint = AddGlow(e, root, "Glint", 5.0f, 0.4f, 1.1f, {1.0f, 0.9f, 0.5f, 0.9f}, true);
    glint.radius = 0.4f;
    return root;
}

Object& BuildTurretTracer(engine::Engine& e, ColorType color) {
    Object& root = e.CreateObject("TurretTracer");
    // The mix below moves each channel 45% of the way to white: 0 becomes 0.45 and 1 stays 1.
    const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(color);
    // A white-hot head fading into the turret's colour.
    const glm::vec4 hot = glm::mix(rgb, glm::vec4(1.0f), 0.45f);
    auto& trail = root.AddComponent<engine::Trail>(0.1f);
    trail.width = 0.3f;
    trail.headColor = hot;
    // The plain colour with alpha 0, so the trail thins out to nothing instead of darkening.
    trail.tailColor = {rgb.x, rgb.y, rgb.z, 0.0f};
    trail.minVertexDistance = 0.02f;
    Mesh(e, root, "Spark", MeshKind::Sphere, {0, 0, 0}, glm::vec3(0.32f),
         Mat("Spark", hot, {0, 0, 0, 1}, true));
    AddGlow(e, root, "SparkGlow", 40.0f, 0.12f, 1.0f, {rgb.x, rgb.y, rgb.z, 0.8f}, false);
    return root;
}

Object& BuildEnemyTracer(engine::Engine& e, EnemyType kind) {
    Object& root = e.CreateObject("EnemyTracer");
    // The boss differs from the other three kinds in colour, trail width, spark size and glow
    // size; the rest of the tracer is common.
    const glm::vec4 color = kind == EnemyType::BOS ? glm::vec4(1.0f, 0.3f, 1.0f, 1.0f)
                                                   : glm::vec4(1.0f, 0.45f, 0.2f, 1.0f);
    auto& trail = root.AddComponent<engine::Trail>(0.25f);
    trail.width = kind == EnemyType::BOS ? 0.36f : 0.2f;
    trail.headColor = color;
    trail.tailColor = {color.x, color.y, color.z, 0.0f};
    trail.minVertexDistance = 0.02f;
    Mesh(e, root, "Spark", MeshKind::Sphere, {0, 0, 0},
         glm::vec3(kind == EnemyType::BOS ? 0.26f : 0.15f),
         Mat("EnemySpark", color, {0, 0, 0, 1}, true));
    AddGlow(e, root, "SparkGlow", 30.0f, 0.12f, kind == EnemyType::BOS ? 1.4f : 0.8f,
            {color.x, color.y, color.z, 0.7f}, false);
    return root;
}

Object& BuildHitEffect(engine::Engine& e) {
    auto& p = Burst(e, "HitEffect", 18, 0.3f, 4.0f, 9.0f, 0.3f, {1.0f, 0.95f, 0.7f, 1.0f},
                    {1.0f, 0.35f, 0.1f, 0.0f});
    p.destroyWhenDone = false;  // pooled: the shooter takes it back
    AddFlash(e, p.GetObject(), 1.6f, {1.0f, 0.85f, 0.55f, 0.9f}, 0.12f);
    return p.GetObject();
}

Object& BuildBossHitEffect(engine::Engine& e) {
    auto& p = Burst(e, "BossHitEffect", 40, 0.55f, 5.0f, 12.0f, 0.55f, {1.0f, 0.6f, 1.0f, 1.0f},
                    {0.6f, 0.1f, 0.8f, 0.0f});
    p.destroyWhenDone = false;  // pooled: the shooter takes it back
    AddFlash(e, p.GetObject(), 3.2f, {1.0f, 0.45f, 0.95f, 0.9f}, 0.14f);
    return p.GetObject();
}

// Sparks and a flash.
Object& BuildDeathEffect(engine::Engine& e) {
    // Keeps the self-removal that the two hit effects switch off, so it is built anew for a death
    // and not taken back by a shooter.
    auto& p = Burst(e, "DeathEffect", 32, 0.6f, 3.0f, 9.0f, 0.6f, {1.0f, 0.8f, 0.4f, 1.0f},
                    {0.9f, 0.2f, 0.05f, 0.0f});
    AddFlash(e, p.GetObject(), 3.6f, {1.0f, 0.75f, 0.4f, 0.85f}, 0.16f);
    return p.GetObject();
}

Object& BuildLevelUpEffect(engine::Engine& e) {
    auto& p = Burst(e, "LevelUpEffect", 46, 1.0f, 2.5f, 5.5f, 0.45f, {0.5f, 1.0f, 0.6f, 1.0f},
                    {1.0f, 0.9f, 0.3f, 0.0f});
    p.shape = engine::ParticleShape::Cone;
    p.coneAngle = 35.0f;
    p.radius = 1.0f;
    // Turns the cone's axis from z to straight up, as for the healing motes, so the burst
    // fountains upwards.
    p.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    return p.GetObject();
}

Object& BuildTowerDestroyEffect(engine::Engine& e) {
    auto& p = Burst(e, "TowerDestroyEffect", 140, 1.6f, 3.0f, 11.0f, 0.9f, {1.0f, 0.8f, 0.4f, 1.0f},
                    {0.5f, 0.1f, 0.05f, 0.0f});
    // Lets the debris fall back down; the other bursts here set no gravity.
    p.gravity = 6.0f;
    p.radius = 1.2f;
    return p.GetObject();
}

Object& BuildGameAssets(engine::Engine& e) {
    Object& root = e.CreateObject(GameAssets::kResourceName);
    auto& assets = root.AddComponent<GameAssets>();
    assets.CoinTemplate = BuildCoin;
    for (int i = 0; i < SoundLibrary::kSoundCount; ++i) {
        // Pairs the sound number with its clip, in number order.
        assets.soundAudioClipArray.push_back(
            {static_cast<SoundManager::Sound>(i), SoundLibrary::Sound(i)});
    }
    const std::array<EnemyTypeSO, 4> figures = LoadEnemyTypes(e);
    const auto make = [&figures](EnemyType type) {
        // Works on a copy, so the builder can be attached without changing the loaded figures.
        // Indexing by the enum value requires LoadEnemyTypes to return them in EnemyType order.
        auto kind = std::make_shared<EnemyTypeSO>(figures[static_cast<std::size_t>(type)]);
        // Takes the type by value because the function outlives this call; `make` itself may hold
        // the figures by reference, as it is used only below.
        kind->EnemyTemplate = [type](engine::Engine& en) -> Object& {
            return BuildEnemy(en, type);
        };
        return std::shared_ptr<const EnemyTypeSO>(kind);
    };
    assets.enemyTypeSO_Refs = {make(EnemyType::Basic), make(EnemyType::Slowly),
                               make(EnemyType::Speedy), make(EnemyType::BOS)};
    return root;
}

void RegisterArenaResources(engine::Engine& e) {
    engine::Resources* resources = engine::Resources::Of(e);
    // A second call leaves the first registration in place, and an engine without Resources is
    // passed over. Registering stores just the builder; the assets are not built here.
    if (resources && !resources->FindTemplate(GameAssets::kResourceName)) {
        resources->RegisterTemplate(GameAssets::kResourceName, BuildGameAssets);
    }
}

}  // namespace quadrant::arena
