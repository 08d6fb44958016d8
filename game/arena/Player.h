#pragma once
// A turret on one of the tower's mounts. Every frame it picks the nearest enemy in
// front of its mount, turns its head toward it (HeadAim) and, within reach, shoots at the run's
// attack rhythm: a ray from the muzzle, and on a hit a coloured tracer that deals the
// damage (possibly critical) to the turret's nearest enemy when it arrives. Facing a
// side of its own colour it fights with the colour (Herkul) bonus.
#include <glm/glm.hpp>

#include <array>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/arena/ColorType.h"
#include "game/arena/Direction.h"
#include "game/arena/HeadAim.h"
#include "game/arena/PlayerState.h"
#include "game/arena/TracerFlight.h"

namespace quadrant {

class Enemy;
class EnemySpawner;
class InGameData;
class InputSystem;
class Tower;

class Player : public engine::Component {
public:
    // Set by the template.
    PlayerState _state = PlayerState::Idle;
    std::vector<engine::Ref<engine::MeshRenderer>> PlayerMeshRenderers;
    std::array<engine::Template, 4> _bulletTrailRenderers;  // by ColorType value
    engine::Template _hitParticleSystem;
    engine::Template _BOSHitParticleSystem;
    engine::Ref<engine::Object> _lazerTowerTransform;   // the head
    engine::Ref<engine::Object> _bulletSpawnTransform;  // the muzzle
    engine::Ref<engine::Light> _spotLight;
    engine::LayerMask mask = engine::kAllLayers;

    static constexpr float kHeadTurnSeconds = 0.2f;
    static inline const glm::vec3 kHerkulScale{1.2f, 3.0f, 1.2f};
    static inline const glm::vec3 kPlainScale{0.8f, 2.0f, 0.8f};

    // Makes a turret from `tmpl` for the mount `startDirection` of `tower`.
    static Player& Create_Player(const engine::Template& tmpl, Tower& tower,
                                 Direction startDirection, ColorType colorType);
    void Setup();
    void OnCheckUpPlayerDirectionExellent();
    void OnTowerTurnRight(InputSystem& sender);
    // The data-changed listener: the run's values with the current bonus.
    void UpdatePlayerAttackParams(InGameData& sender);
    void UpdatePlayerAttackParams(bool isHerkul);
    void Shoot();
    float TryCriticalDamage(float damage, float criticalChance, float criticalMultiplier);
    // The nearest enemy in the mount's list (the first to arrive among equals).
    engine::Ref<Enemy> GetTargetEnemy() const;

    Direction GetDirection() const { return _playerDirection; }
    ColorType GetColorType() const { return _colorType; }
    Direction GetPlayerStartDirection() const { return _playerStartDirection; }
    engine::Ref<Tower> GetTower() const { return _tower; }
    float GetAttackSpeed() const { return _attackSpeed; }
    float GetDamage() const { return _damage; }
    float GetAttackDistance() const { return _attackDistance; }
    bool IsHerkul() const { return _isHerkul; }
    float GetTimer() const { return timer; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    bool CanFight() const;
    void RotateTaret();
    void AttackStep();
    void ShowHerkul(bool herkul);
    engine::Routine SpawnTrail(engine::Ref<engine::Object> tracer, engine::RaycastHit hit,
                               bool isBOS);
    void TracerArrived(const engine::RaycastHit& hit, bool isBOS);

    engine::Ref<Enemy> _targetEnemy;
    HeadAim _headAim{kHeadTurnSeconds};
    PoolSlot _tracerPool;
    PoolSlot _hitPool;
    PoolSlot _bossHitPool;
    engine::Ref<engine::ParticleEffect> _levelUpParticleSystem;
    engine::Ref<engine::ParticleEffect> _healingParticleSystem;
    engine::Ref<EnemySpawner> _enemySpawner;
    engine::Ref<InGameData> _gameData;
    Direction _playerStartDirection = Direction::RightFront;
    Direction _playerDirection = Direction::RightFront;
    ColorType _colorType = ColorType::Green;
    engine::Ref<Tower> _tower;
    float timer = 0.0f;
    bool _isHerkul = false;
    float _damage = 0.0f;
    float _attackSpeed = 1.0f;
    float _attackDistance = 0.0f;
    float _criticalChance = 0.0f;
    float _criticalMultiplier = 0.0f;
};

}  // namespace quadrant
