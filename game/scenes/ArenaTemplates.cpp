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
#include "game/arena/Enemy.h"
#include "game/arena/GameAssets.h"
#include "game/arena/Player.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerController.h"
#include "game/arena/TowerEnemyDetector.h"
#include "game/audio/SoundLibrary.h"
#include "game/core/Helpers.h"
#include "game/screens/HealthBar.h"

namespace quadrant::arena {
namespace {

using engine::MeshKind;
using engine::Object;

constexpr float kPi = 3.14159265358979f;

std::shared_ptr<engine::Material> Mat(const std::string& name, glm::vec4 color,
                                      glm::vec4 emission = {0, 0, 0, 1}, bool unlit = false) {
    return std::make_shared<engine::Material>(name, color, emission, unlit);
}

engine::MeshRenderer& Mesh(engine::Engine& e, Object& parent, const std::string& name,
                           MeshKind kind, glm::vec3 position, glm::vec3 scale,
                           std::shared_ptr<engine::Material> material,
                           glm::vec3 euler = glm::vec3(0.0f)) {
    Object& o = e.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.GetTransform().SetLocalEulerAngles(euler);
    return o.AddComponent<engine::MeshRenderer>(kind, std::move(material));
}

glm::vec4 Glow(ColorType c, float strength) {
    const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(c);
    return {rgb.x * strength, rgb.y * strength, rgb.z * strength, 1.0f};
}

// A one-shot burst that removes itself once its particles have faded.
engine::ParticleEffect& Burst(engine::Engine& e, const std::string& name, int count, float lifetime,
                              float speedMin, float speedMax, float size, glm::vec4 from,
                              glm::vec4 to) {
    Object& o = e.CreateObject(name);
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.duration = 0.1f;
    p.burstCount = count;
    p.lifetime = lifetime;
    p.lifetimeVariation = 0.4f;
    p.startSpeedMin = speedMin;
    p.startSpeedMax = speedMax;
    p.startSize = size;
    p.endSize = 0.0f;
    p.startColor = from;
    p.endColor = to;
    p.drag = 1.5f;
    p.destroyWhenDone = true;
    return p;
}

// The turret's electricity: emitted around the turret while the colour bonus holds.
void Electricity(engine::Engine& e, Object& parent, const std::string& name, glm::vec4 color) {
    Object& o = e.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.looping = true;
    p.playOnCreate = false;
    p.duration = 1.0f;
    p.burstCount = 0;
    p.rate = 24.0f;
    p.lifetime = 0.35f;
    p.startSpeedMin = 0.5f;
    p.startSpeedMax = 1.5f;
    p.radius = 0.45f;
    p.startSize = 0.14f;
    p.startColor = color;
    p.endColor = {color.x, color.y, color.z, 0.0f};
    p.worldSpace = false;
}

const char* SideName(int side) {
    return DirectionName(static_cast<Direction>(side));
}

struct EnemyLook {
    float size;
    float colliderRadius;
    ColorType color;
};

EnemyLook LookOf(EnemyType kind) {
    switch (kind) {
        case EnemyType::Basic:
            return {1.0f, 1.0f, ColorType::Green};
        case EnemyType::Slowly:
            return {1.2f, 1.1f, ColorType::Red};
        case EnemyType::Speedy:
            return {0.9f, 1.0f, ColorType::Blue};
        case EnemyType::BOS:
            return {2.4f, 1.7f, ColorType::Magenta};
    }
    return {1.0f, 1.0f, ColorType::Green};
}

// The model of each kind; the returned renderers are the ones a spawner may recolour.
std::vector<engine::Ref<engine::MeshRenderer>> BuildEnemyModel(engine::Engine& e, Object& model,
                                                               EnemyType kind) {
    const EnemyLook look = LookOf(kind);
    const auto dark = Mat("EnemyDark", {0.12f, 0.12f, 0.16f, 1});
    const auto eye = Mat("EnemyEye", {1, 0.9f, 0.6f, 1}, {1, 0.8f, 0.4f, 1});
    std::vector<engine::Ref<engine::MeshRenderer>> tinted;
    switch (kind) {
        case EnemyType::Basic: {
            const auto body = Mat("BasicBody", {1, 1, 1, 1}, {0.05f, 0.05f, 0.05f, 1});
            tinted.emplace_back(
                Mesh(e, model, "Body", MeshKind::Sphere, {0, 0, 0}, glm::vec3(0.9f), body));
            tinted.emplace_back(
                Mesh(e, model, "Ring", MeshKind::Cylinder, {0, 0, 0}, {1.3f, 0.08f, 1.3f}, body));
            break;
        }
        case EnemyType::Slowly: {
            const auto body = Mat("SlowlyBody", {0.75f, 0.12f, 0.1f, 1}, Glow(look.color, 0.15f));
            tinted.emplace_back(
                Mesh(e, model, "Body", MeshKind::Cube, {0, 0, 0}, {1.2f, 0.9f, 1.2f}, body));
            Mesh(e, model, "Armour", MeshKind::Cube, {0, 0.55f, 0}, {0.8f, 0.25f, 0.8f}, dark);
            break;
        }
        case EnemyType::Speedy: {
            const auto body = Mat("SpeedyBody", {0.15f, 0.35f, 1.0f, 1}, Glow(look.color, 0.2f));
            tinted.emplace_back(Mesh(e, model, "Body", MeshKind::Cone, {0, 0, 0},
                                     {0.8f, 1.4f, 0.8f}, body, {90.0f, 0.0f, 0.0f}));
            Mesh(e, model, "Wings", MeshKind::Cube, {0, 0, -0.2f}, {1.6f, 0.06f, 0.4f}, dark);
            break;
        }
        case EnemyType::BOS: {
            const auto body = Mat("BossBody", {0.55f, 0.08f, 0.6f, 1}, Glow(look.color, 0.2f));
            tinted.emplace_back(
                Mesh(e, model, "Body", MeshKind::Sphere, {0, 0, 0}, glm::vec3(2.4f), body));
            for (int i = 0; i < 4; ++i) {
                const float yaw = 45.0f + 90.0f * static_cast<float>(i);
                const glm::vec3 out(std::sin(yaw * kPi / 180.0f), 0.0f,
                                    std::cos(yaw * kPi / 180.0f));
                Mesh(e, model, "Spike" + std::to_string(i), MeshKind::Cone, out * 1.25f,
                     {0.5f, 1.0f, 0.5f}, dark, {90.0f, yaw, 0.0f});
            }
            break;
        }
    }
    Mesh(e, model, "Eye", MeshKind::Cube, {0, 0.1f * look.size, 0.45f * look.size},
         glm::vec3(0.22f) * look.size, eye);
    return tinted;
}

// A small bar above the enemy: the slider holds the value, the fill mesh shows it.
HealthBar& BuildEnemyHealthBar(engine::Engine& e, Object& root, float height) {
    Object& bar = e.CreateObject("HealthBar", &root);
    bar.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    auto& slider = bar.AddComponent<engine::Slider>();
    auto& view = bar.AddComponent<HealthBar>();
    view._healthSlider = engine::Ref<engine::Slider>(slider);
    Mesh(e, bar, "Back", MeshKind::Cube, {0, 0, 0.02f}, {1.3f, 0.18f, 0.04f},
         Mat("BarBack", {0.05f, 0.05f, 0.07f, 1}, {0, 0, 0, 1}, true));
    auto& fill = Mesh(e, bar, "Fill", MeshKind::Cube, {0, 0, 0}, {1.2f, 0.12f, 0.05f},
                      Mat("BarFill", {0.3f, 1.0f, 0.4f, 1}, {0, 0, 0, 1}, true));
    view._worldFill = engine::Ref<Object>(fill.GetObject());
    view._worldFillWidth = 1.2f;
    bar.SetActive(false);
    return view;
}

}  // namespace

glm::vec3 SideAxis(int side) {
    const float yaw = SideYaw(side) * kPi / 180.0f;
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

float SideYaw(int side) {
    return 45.0f + 90.0f * static_cast<float>(((side % 4) + 4) % 4);
}

std::vector<std::shared_ptr<engine::Material>> TurretMaterials() {
    std::vector<std::shared_ptr<engine::Material>> list;
    for (int c = 0; c < 4; ++c) {
        const auto color = static_cast<ColorType>(c);
        const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(color);
        list.push_back(Mat(std::string("Turret") + ColorTypeName(color),
                           rgb * 0.85f + glm::vec4(0.1f, 0.1f, 0.1f, 0.15f), Glow(color, 0.35f)));
    }
    return list;
}

Object& BuildTower(engine::Engine& e) {
    Object& root = e.CreateObject("Tower");
    root.SetLayer(kTowerLayer);
    auto& tower = root.AddComponent<Tower>();
    root.AddComponent<TowerController>();
    auto& body = root.AddComponent<engine::CapsuleCollider>(1.2f, 3.6f, 1);
    body.center = {0.0f, 0.7f, 0.0f};

    const auto stone = Mat("TowerBody", {0.36f, 0.40f, 0.52f, 1});
    const auto trim = Mat("TowerTrim", {0.2f, 0.24f, 0.32f, 1}, {0.1f, 0.3f, 0.45f, 1});
    Mesh(e, root, "Body", MeshKind::Cylinder, {0, 0.7f, 0}, {2.2f, 3.2f, 2.2f}, stone);
    Mesh(e, root, "Crown", MeshKind::Cylinder, {0, 2.3f, 0}, {2.7f, 0.2f, 2.7f}, trim);
    Mesh(e, root, "Core", MeshKind::Sphere, {0, 2.7f, 0}, glm::vec3(0.55f),
         Mat("TowerCore", {0.6f, 0.9f, 1, 1}, {0.4f, 0.8f, 1, 1}));

    for (int i = 0; i < 4; ++i) {
        Object& mount = e.CreateObject(std::string("Mount") + SideName(i), &root);
        mount.GetTransform().SetLocalPosition(SideAxis(i) * 0.75f + glm::vec3(0.0f, 1.35f, 0.0f));
        mount.GetTransform().SetLocalEulerAngles({0.0f, SideYaw(i), 0.0f});
        tower.PlayerSpawmTransformList.emplace_back(mount);
    }
    // The volume in front of each mount reaches past the spawn points and covers the
    // flying height; it turns with the tower.
    Object& detectors = e.CreateObject("EnemyDetectors", &root);
    for (int i = 0; i < 4; ++i) {
        Object& d = e.CreateObject(std::string("Detector") + SideName(i), &detectors);
        d.SetLayer(kDetectorLayer);
        d.GetTransform().SetLocalEulerAngles({0.0f, SideYaw(i), 0.0f});
        auto& box = d.AddComponent<engine::BoxCollider>(glm::vec3(9.0f, 6.0f, 18.0f));
        box.isTrigger = true;
        box.center = {0.0f, 3.1f, 10.0f};
        d.AddComponent<TowerEnemyDetector>(static_cast<Direction>(i));
    }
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
    const auto white = Mat("TurretWhite", {1, 1, 1, 1});
    const auto metal = Mat("TurretMetal", {0.25f, 0.27f, 0.32f, 1});
    auto& base = Mesh(e, root, "Base", MeshKind::Cylinder, {0, 0.1f, 0}, {0.7f, 0.2f, 0.7f}, white);
    Object& head = e.CreateObject("Head", &root);
    head.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    auto& headMesh =
        Mesh(e, head, "HeadMesh", MeshKind::Cube, {0, 0, 0}, {0.45f, 0.1f, 0.45f}, white);
    Mesh(e, head, "Barrel", MeshKind::Cylinder, {0, 0, 0.3f}, {0.1f, 0.4f, 0.1f}, metal,
         {90.0f, 0.0f, 0.0f});
    Object& muzzle = e.CreateObject("Muzzle", &head);
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    Object& spot = e.CreateObject("SpotLight", &root);
    spot.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.3f});
    spot.GetTransform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
    auto& light = spot.AddComponent<engine::Light>(engine::LightKind::Spot, glm::vec4(1.0f), 2.2f);
    light.range = 12.0f;
    light.spotAngle = 50.0f;
    Electricity(e, root, "LevelUpParticle", {0.5f, 0.9f, 1.0f, 1.0f});
    Electricity(e, root, "HealingParticle", {1.0f, 1.0f, 0.7f, 1.0f});

    player.PlayerMeshRenderers = {engine::Ref<engine::MeshRenderer>(base),
                                  engine::Ref<engine::MeshRenderer>(headMesh)};
    player._lazerTowerTransform = engine::Ref<Object>(head);
    player._bulletSpawnTransform = engine::Ref<Object>(muzzle);
    player._spotLight = engine::Ref<engine::Light>(light);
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
    Object& model = e.CreateObject("Model", &root);
    enemy.MeshRenderers = BuildEnemyModel(e, model, kind);
    enemy._animator = engine::Ref<Object>(model);
    Object& muzzle = e.CreateObject("Muzzle", &root);
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.6f * look.size});
    enemy._bulletSpawnTransform = engine::Ref<Object>(muzzle);
    enemy._myColor = look.color;
    enemy.mask = engine::LayerBit(kTowerLayer);
    enemy._bulletTrailRenderer = [kind](engine::Engine& en) -> Object& {
        return BuildEnemyTracer(en, kind);
    };
    enemy._hitParticleSystem = BuildHitEffect;
    enemy._destroyParticle = BuildDeathEffect;
    enemy._killingBlowNumber = {{1.0f, 0.95f, 0.55f, 1.0f}, 22.0f, 0.7f, 1.2f, true};
    enemy._rewardCaption = {{1.0f, 0.85f, 0.3f, 1.0f}, 18.0f, 0.9f, 1.8f, false};
    enemy._healthBar =
        engine::Ref<HealthBar>(BuildEnemyHealthBar(e, root, 0.55f * look.size + 0.6f));
    return root;
}

Object& BuildCoin(engine::Engine& e) {
    Object& root = e.CreateObject("Coin");
    root.AddComponent<Coin>();
    root.AddComponent<engine::MeshRenderer>(
        MeshKind::Cylinder, Mat("Coin", {1.0f, 0.8f, 0.25f, 1}, {0.6f, 0.45f, 0.1f, 1}));
    root.GetTransform().SetLocalScale({0.6f, 0.08f, 0.6f});
    return root;
}

Object& BuildTurretTracer(engine::Engine& e, ColorType color) {
    Object& root = e.CreateObject("TurretTracer");
    const glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(color);
    auto& trail = root.AddComponent<engine::Trail>(0.1f);
    trail.width = 0.14f;
    trail.headColor = rgb;
    trail.tailColor = {rgb.x, rgb.y, rgb.z, 0.0f};
    trail.minVertexDistance = 0.02f;
    Mesh(e, root, "Spark", MeshKind::Sphere, {0, 0, 0}, glm::vec3(0.18f),
         Mat("Spark", rgb, rgb, true));
    return root;
}

Object& BuildEnemyTracer(engine::Engine& e, EnemyType kind) {
    Object& root = e.CreateObject("EnemyTracer");
    const glm::vec4 color = kind == EnemyType::BOS ? glm::vec4(1.0f, 0.3f, 1.0f, 1.0f)
                                                   : glm::vec4(1.0f, 0.45f, 0.2f, 1.0f);
    auto& trail = root.AddComponent<engine::Trail>(0.25f);
    trail.width = 0.1f;
    trail.headColor = color;
    trail.tailColor = {color.x, color.y, color.z, 0.0f};
    trail.minVertexDistance = 0.02f;
    Mesh(e, root, "Spark", MeshKind::Sphere, {0, 0, 0}, glm::vec3(0.14f),
         Mat("EnemySpark", color, color, true));
    return root;
}

Object& BuildHitEffect(engine::Engine& e) {
    return Burst(e, "HitEffect", 14, 0.35f, 2.0f, 5.0f, 0.16f, {1.0f, 0.85f, 0.4f, 1.0f},
                 {1.0f, 0.3f, 0.1f, 0.0f})
        .GetObject();
}

Object& BuildBossHitEffect(engine::Engine& e) {
    return Burst(e, "BossHitEffect", 40, 0.6f, 3.0f, 8.0f, 0.3f, {1.0f, 0.5f, 1.0f, 1.0f},
                 {0.6f, 0.1f, 0.8f, 0.0f})
        .GetObject();
}

Object& BuildDeathEffect(engine::Engine& e) {
    return Burst(e, "DeathEffect", 30, 0.6f, 2.0f, 6.0f, 0.35f, {1.0f, 0.7f, 0.3f, 1.0f},
                 {0.8f, 0.15f, 0.05f, 0.0f})
        .GetObject();
}

Object& BuildLevelUpEffect(engine::Engine& e) {
    auto& p = Burst(e, "LevelUpEffect", 46, 1.0f, 1.5f, 3.5f, 0.25f, {0.5f, 1.0f, 0.6f, 1.0f},
                    {1.0f, 0.9f, 0.3f, 0.0f});
    p.shape = engine::ParticleShape::Cone;
    p.coneAngle = 35.0f;
    p.radius = 1.0f;
    p.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    return p.GetObject();
}

Object& BuildTowerDestroyEffect(engine::Engine& e) {
    auto& p = Burst(e, "TowerDestroyEffect", 140, 1.6f, 3.0f, 11.0f, 0.6f, {1.0f, 0.8f, 0.4f, 1.0f},
                    {0.5f, 0.1f, 0.05f, 0.0f});
    p.gravity = 6.0f;
    p.radius = 1.2f;
    return p.GetObject();
}

Object& BuildGameAssets(engine::Engine& e) {
    Object& root = e.CreateObject(GameAssets::kResourceName);
    auto& assets = root.AddComponent<GameAssets>();
    assets.CoinTemplate = BuildCoin;
    for (int i = 0; i < SoundLibrary::kSoundCount; ++i) {
        assets.soundAudioClipArray.push_back(
            {static_cast<SoundManager::Sound>(i), SoundLibrary::Sound(i)});
    }
    engine::Resources* resources = engine::Resources::Of(e);
    const nlohmann::json* figures =
        resources ? resources->Data("GameAssets/EnemyTypes.json") : nullptr;
    const auto make = [figures](EnemyType type) {
        auto kind = std::make_shared<EnemyTypeSO>();
        kind->EnemyType = type;
        kind->EnemyTemplate = [type](engine::Engine& en) -> Object& {
            return BuildEnemy(en, type);
        };
        if (figures && figures->contains(EnemyTypeName(type)))
            kind->LoadFigures((*figures)[EnemyTypeName(type)]);
        return std::shared_ptr<const EnemyTypeSO>(kind);
    };
    assets.enemyTypeSO_Refs = {make(EnemyType::Basic), make(EnemyType::Slowly),
                               make(EnemyType::Speedy), make(EnemyType::BOS)};
    return root;
}

void RegisterArenaResources(engine::Engine& e) {
    engine::Resources* resources = engine::Resources::Of(e);
    if (resources && !resources->FindTemplate(GameAssets::kResourceName)) {
        resources->RegisterTemplate(GameAssets::kResourceName, BuildGameAssets);
    }
}

}  // namespace quadrant::arena
