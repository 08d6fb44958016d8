#pragma once
// The object templates of the arena: the tower with its mounts and detector volumes,
// the turret with its tracers and effects, one enemy per kind, the coin, the effects,
// and the "GameAssets" registry resource that hands out the coin and the enemy kinds.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/arena/ColorType.h"
#include "game/arena/EnemyType.h"

namespace quadrant {
class ColorGlyph;
}

namespace quadrant::arena {

// Physics layers: the turrets' rays test enemies, the enemies' rays test the tower.
inline constexpr int kEnemyLayer = 8;
inline constexpr int kTowerLayer = 9;
inline constexpr int kDetectorLayer = 10;

// Where the tower stands and how far out the sides begin.
inline constexpr float kTowerX = -1.0f;
inline constexpr float kTowerZ = -1.0f;
inline constexpr float kSpawnDistance = 13.0f;
// How far the turret mounts stand out from the tower's axis.
inline constexpr float kMountRadius = 1.3f;

// The unit vector on the ground from the tower toward a side or mount: sides lie on the
// diagonals, RightFront toward +X +Z, each next one a quarter turn further (yaw + 90).
glm::vec3 SideAxis(int side);
float SideYaw(int side);

engine::Object& BuildTower(engine::Engine& e);
engine::Object& BuildPlayer(engine::Engine& e);
engine::Object& BuildEnemy(engine::Engine& e, EnemyType kind);
engine::Object& BuildCoin(engine::Engine& e);
engine::Object& BuildTurretTracer(engine::Engine& e, ColorType color);
engine::Object& BuildEnemyTracer(engine::Engine& e, EnemyType kind);
engine::Object& BuildHitEffect(engine::Engine& e);
engine::Object& BuildBossHitEffect(engine::Engine& e);
engine::Object& BuildDeathEffect(engine::Engine& e);
engine::Object& BuildLevelUpEffect(engine::Engine& e);
engine::Object& BuildTowerDestroyEffect(engine::Engine& e);
// The registry object: coin template, sound clips, and the four kinds with their
// figures from GameAssets/EnemyTypes.json.
engine::Object& BuildGameAssets(engine::Engine& e);

// A colour glyph `size` units tall under `parent`, blank until given a colour. One that
// faces the camera turns with it after every frame (a Billboard); one that does not
// lies in its parent's plane as placed (tip it to lie on the floor).
ColorGlyph& BuildColorGlyph(engine::Engine& e, engine::Object& parent, const glm::vec3& position,
                            float size, bool facesCamera);

// The four turret materials, by ColorType value.
std::vector<std::shared_ptr<engine::Material>> TurretMaterials();

// Registers the "GameAssets" resource once (needs the Resources service).
void RegisterArenaResources(engine::Engine& e);

}  // namespace quadrant::arena
