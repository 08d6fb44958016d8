#pragma once
// One enemy: taken from a pool by the wave spawner, it walks straight to the tower,
// stops at its attack distance and shoots the tower with a visible tracer until the
// turrets bring its health to zero. A state machine with four states drives it:
// EnemyIdle -> MoveToPlayer -> AttackToPlayer / Dead, and back to idle when the tower
// falls. The machine and its states are made once per enemy object and kept across
// pool reuses.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FloatingTextSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/arena/ColorType.h"
#include "game/arena/Direction.h"
#include "game/arena/EnemyState.h"
#include "game/arena/StateMachine.h"
#include "game/arena/TracerFlight.h"

namespace quadrant {

class AttackToPlayer;
class ColorGlyph;
class Dead;
class EnemyIdle;
class EnemySpawner;
class EnemyTypeSO;
class HealthBar;
class InGameData;
class MoveToPlayer;
class Player;
class Tower;
class TowerSpawner;

class Enemy : public engine::Component {
public:
    Enemy();
    ~Enemy() override;

    // Set by the template.
    ColorType _myColor = ColorType::Green;  // the spawner recolours Basic enemies
    engine::LayerMask mask = engine::kAllLayers;
    engine::Template _bulletTrailRenderer;
    engine::Template _hitParticleSystem;
    engine::Template _destroyParticle;  // also the boss's impact effect
    engine::Ref<engine::Object> _bulletSpawnTransform;
    engine::Ref<engine::Object> _animator;  // the model; no animation is driven
    std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
    engine::FloatingTextStyle _killingBlowNumber;
    engine::FloatingTextStyle _rewardCaption;
    engine::Ref<HealthBar> _healthBar;
    // The shape that names the enemy's colour; it follows every recolouring.
    engine::Ref<ColorGlyph> _colorGlyph;
    std::string ExpAndCoinText;

    // Called by the spawner, in this order, each time it takes the enemy from its pool.
    void SetEnemyColor(ColorType enemyColor);
    void SetEnemyTypeSO(std::shared_ptr<const EnemyTypeSO> enemyType);
    void SetSpawnDirection(Direction direction) { _spawnDirection = direction; }
    void Setup(float health, float damage);

    void SetMaterialColor(const glm::vec4& color);
    // A turret hit; true when it was lethal.
    bool IsDamageToDestroy(float amount);
    void Damage(float amount) { _health -= amount; }
    // Killed outright (skills); the state machine enters Dead on the next frame.
    void DestroySelf();
    // One shot at the tower.
    void Shoot();
    // Shows ExpAndCoinText above where the enemy died, `delay` seconds from now.
    void ShowRewardCaption(float delay);

    engine::Ref<Player> GetTargetPlayer() const { return _targetPlayer; }
    // The tower's transform, or none while the enemy holds no live tower.
    engine::Transform* GetTargetTransform() const;
    const EnemyTypeSO* GetEnemyType() const { return _enemyTypeSO.get(); }
    bool IsBOS() const;
    ColorType GetColorType() const { return _myColor; }
    Direction GetSpawnDirection() const { return _spawnDirection; }
    EnemyState GetEnemyState() const { return _state; }
    void SetEnemyState(EnemyState state) { _state = state; }
    float GetHealth() const { return _health; }
    float GetAttackAmount() const { return _attackAmount; }
    float GetAttackDistance() const { return _attackDistance; }
    const StateMachine* GetStateMachine() const { return _stateMachine.get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeTower();
    void SetTargetPlayer();
    void BuildStateMachine();
    void ShowHealthBar(bool shown);
    void Unsubscribe();
    bool HasTower() const;
    float DistanceToTower() const;
    bool IsMoveToPlayer() const;
    bool IsAttackToPlayer() const;
    bool IsDead() const { return _health <= 0.0f; }
    bool IsTowerDestroy() const;
    engine::Routine SpawnTrail(engine::Ref<engine::Object> tracer, engine::RaycastHit hit);
    void TracerArrived(const engine::RaycastHit& hit);

    std::unique_ptr<StateMachine> _stateMachine;
    EnemyState _state = EnemyState::Idle;
    engine::Ref<TowerSpawner> _towerSpawner;
    engine::Ref<EnemySpawner> _enemySpawner;
    engine::Ref<InGameData> _data;
    engine::Ref<Tower> _tower;
    engine::Ref<Player> _targetPlayer;
    std::shared_ptr<const EnemyTypeSO> _enemyTypeSO;
    Direction _spawnDirection = Direction::RightFront;
    float _health = 0.0f;
    float _speed = 0.0f;
    float _attackAmount = 0.0f;
    float _attackSpeed = 0.0f;
    float _attackDistance = 0.0f;
    std::unique_ptr<EnemyIdle> _idleState;
    std::unique_ptr<MoveToPlayer> _moveState;
    std::unique_ptr<AttackToPlayer> _attackState;
    std::unique_ptr<Dead> _deadState;
    engine::Subscription _turnSubscription;
    PoolSlot _tracerPool;
    PoolSlot _hitPool;
};

}  // namespace quadrant
