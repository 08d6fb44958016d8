/*
 * Runs one pooled attacker from spawn to death. The spawner sets colour, type, side and health;
 * the first start then builds a state machine whose transitions poll the distance and health tests
 * below on each update. Shots are a ray cast whose hit is carried by a tracer coroutine, and the
 * tower loses health when the tracer lands. Disabling returns the machine to idle and drops the
 * tower references, and enabling takes them again, so one object can live many times.
 */
#include "game/arena/Enemy.h"

#include "engine/core/Tween.h"
#include "engine/text/NumberFormat.h"
#include "game/arena/AttackToPlayer.h"
#include "game/arena/ColorGlyph.h"
#include "game/arena/Dead.h"
#include "game/arena/EnemyIdle.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/InputSystem.h"
#include "game/arena/MoveToPlayer.h"
#include "game/arena/Player.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerSpawner.h"
#include "game/progression/InGameData.h"
#include "game/screens/HealthBar.h"

namespace quadrant {
namespace {

constexpr float kBossScale = 6.0f;

glm::quat LookAlong(const glm::vec3& normal) {
    return glm::length(normal) > 1e-6f ? engine::Transform::LookRotation(normal)
                                       : glm::quat(1, 0, 0, 0);
}

}  // namespace

// Defined here, where the state classes are complete types; the header only declares them, and
// unique_ptr needs the full type to delete its object.
Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// Run on every enable as well as on creation, because OnDisable lets both references go.
void Enemy::TakeTower() {
    _towerSpawner = TowerSpawner::Instance;
    _tower = Tower::Instance;
}

void Enemy::OnCreate() {
    TakeTower();
}

void Enemy::OnEnable() {
    TakeTower();
    GetObject().SetName(std::string(ColorTypeName(_myColor)) + "=> Enemy");
    // A turn changes which turret faces the spawn side, so the target is looked up again after
    // each one.
    if (InputSystem::Instance) {
        _turnSubscription = InputSystem::Instance->OnTurnRight.Subscribe(
            *this, [this](InputSystem&) { SetTargetPlayer(); });
    }
}

void Enemy::OnStart() {
    ShowHealthBar(false);
    BuildStateMachine();
}

// AttackToPlayer copies the attack figures and the tower reference here, so SetEnemyTypeSO and
// Setup must have run before the first start.
void Enemy::BuildStateMachine() {
    _stateMachine = std::make_unique<StateMachine>();
    _data = InGameData::Instance;
    _enemySpawner = EnemySpawner::Instance;
    _idleState = std::make_unique<EnemyIdle>(*this);
    _moveState = std::make_unique<MoveToPlayer>(*this, _speed);
    _attackState = std::make_unique<AttackToPlayer>(*this, _tower, _attackAmount, _attackSpeed);
    _deadState = std::make_unique<Dead>(*this, _data, _enemySpawner);
    StateMachine& m = *_stateMachine;
    // No transition leaves the dead state. The way out is the SetState call in OnDisable, when the
    // pool takes the object back.
    m.AddTransition(*_idleState, *_moveState, [this] { return IsMoveToPlayer(); });
    m.AddTransition(*_moveState, *_attackState, [this] { return IsAttackToPlayer(); });
    m.AddTransition(*_moveState, *_deadState, [this] { return IsDead(); });
    m.AddTransition(*_attackState, *_deadState, [this] { return IsDead(); });
    m.AddTransition(*_moveState, *_idleState, [this] { return IsTowerDestroy(); });
    m.AddTransition(*_attackState, *_idleState, [this] { return IsTowerDestroy(); });
    m.SetState(_idleState.get());
}

void Enemy::OnUpdate() {
    if (_stateMachine)
        _stateMachine->Tick();
}

void Enemy::OnDisable() {
    GetTransform().SetPosition(glm::vec3(0.0f));
    // The machine outlives this use, so it is put back to idle for the next spawn, which would
    // otherwise resume in the state this one ended in.
    if (_stateMachine)
        _stateMachine->SetState(_idleState.get());
    // SetTargetPlayer keeps the old target when no turret matches, so clearing it here stops a
    // target from an earlier life carrying over.
    _targetPlayer.Reset();
    _towerSpawner.Reset();
    _tower.Reset();
    Unsubscribe();
}

void Enemy::OnDestroy() {
    Unsubscribe();
}

void Enemy::Unsubscribe() {
    if (_turnSubscription && InputSystem::Instance)
        InputSystem::Instance->OnTurnRight.Unsubscribe(_turnSubscription);
    // Both disabling and destroying come through here; the emptied handle makes the second call do
    // nothing.
    _turnSubscription = {};
}

void Enemy::SetEnemyColor(ColorType enemyColor) {
    _myColor = enemyColor;
    GetObject().SetName(std::string(ColorTypeName(enemyColor)) + "=> Enemy");
    if (_colorGlyph)
        _colorGlyph->SetColorType(enemyColor);
}

void Enemy::SetEnemyTypeSO(std::shared_ptr<const EnemyTypeSO> enemyType) {
    _enemyTypeSO = std::move(enemyType);
    // A null type leaves the speed and attack figures of the previous type in place.
    if (!_enemyTypeSO)
        return;
    _speed = _enemyTypeSO->MoveSpeed;
    _attackSpeed = _enemyTypeSO->AttackSpeed;
    _attackDistance = _enemyTypeSO->AttackDistance;
}

void Enemy::Setup(float health, float damage) {
    _health = health;
    _attackAmount = damage;
    if (_healthBar) {
        _healthBar->SetMaxValue(health);
        _healthBar->SetValue(health, true);
    }
    // The lookup compares against _spawnDirection, so SetSpawnDirection has to come before Setup.
    SetTargetPlayer();
}

// The last turret facing the spawn side wins; with none, the previous target stays.
void Enemy::SetTargetPlayer() {
    if (!_towerSpawner)
        return;
    for (const engine::Ref<Player>& p : _towerSpawner->GetPlayers()) {
        if (p && p->GetDirection() == _spawnDirection)
            _targetPlayer = p;
    }
}

void Enemy::SetMaterialColor(const glm::vec4& color) {
    if (auto* r = GetObject().GetComponent<engine::MeshRenderer>())
        r->MaterialInstance().SetColor("_BaseColor", color);
}

bool Enemy::IsBOS() const {
    return _enemyTypeSO && _enemyTypeSO->EnemyType == EnemyType::BOS;
}

engine::Transform* Enemy::GetTargetTransform() const {
    return _tower ? &_tower->GetTransform() : nullptr;
}

bool Enemy::HasTower() const {
    // A tower already queued for destruction still resolves through the reference, but counts as
    // gone.
    return _tower && !_tower->GetObject().IsDestroyRequested();
}

// Reads _tower without a check: callers test HasTower first, as both conditions below do.
float Enemy::DistanceToTower() const {
    return glm::distance(GetTransform().Position(), _tower->GetTransform().Position());
}

bool Enemy::IsMoveToPlayer() const {
    return HasTower() && DistanceToTower() > _attackDistance && _data && _data->GetHealth() > 0.0f;
}

bool Enemy::IsAttackToPlayer() const {
    // The exact distance belongs to attacking: with an attack distance of 5, an enemy at 5.0
    // shoots and one at 5.1 walks.
    return HasTower() && DistanceToTower() <= _attackDistance;
}

bool Enemy::IsTowerDestroy() const {
    // Without run data the tower counts as fallen, which sends a walking or shooting enemy to
    // idle.
    return !_data || _data->GetHealth() <= 0.0f;
}

void Enemy::ShowHealthBar(bool shown) {
    if (_healthBar)
        _healthBar->GetObject().SetActive(shown);
}

bool Enemy::IsDamageToDestroy(float amount) {
    // Damage equal to the remaining health kills. With 12 health, a hit of 5 leaves 7 and returns
    // false; a following hit of 7 is lethal. The number shown is the full hit, even when less
    // health was left.
    if (_health - amount <= 0.0f) {
        engine::FloatingTextSystem::Install(GetEngine())
            .Show(engine::FormatGeneral(amount), GetTransform().Position(), _killingBlowNumber);
        _health = 0.0f;
        if (_healthBar)
            _healthBar->SetValue(0.0f, true);
        ShowHealthBar(false);
        return true;
    }
    _health -= amount;
    ShowHealthBar(true);
    if (_healthBar)
        _healthBar->SetValue(_health, true);
    return false;
}

void Enemy::DestroySelf() {
    const bool boss = IsBOS();
    // The spawner refuses RightFront spawns while this flag is set, so killing the boss opens that
    // side again.
    if (boss && _enemySpawner)
        _enemySpawner->IsBOSSpawned = false;
    if (_destroyParticle) {
        engine::Object& fx = GetEngine().Instantiate(_destroyParticle, GetTransform().Position(),
                                                     glm::quat(1, 0, 0, 0));
        if (boss)
            fx.GetTransform().SetLocalScale(fx.GetTransform().LocalScale() * kBossScale);
    }
    // Zero health is what moves the state machine to Dead; nothing here returns the object to its
    // pool.
    _health = 0.0f;
}

void Enemy::ShowRewardCaption(float delay) {
    engine::Engine& e = GetEngine();
    const std::string text = ExpAndCoinText;
    const glm::vec3 at = GetTransform().Position();
    const engine::FloatingTextStyle style = _rewardCaption;
    // Everything is captured by value and the enemy itself is not, since it may be back in its
    // pool, moved to the origin, before the delay ends.
    e.Invoke(delay, [&e, text, at, style] {
        engine::FloatingTextSystem::Install(e).Show(text, at, style);
    });
}

void Enemy::Shoot() {
    if (!_bulletSpawnTransform || !_bulletTrailRenderer)
        return;
    engine::Engine& e = GetEngine();
    const engine::Transform& muzzle = _bulletSpawnTransform->GetTransform();
    engine::RaycastHit hit;
    // The ray reaches no further than the attack distance. A miss ends the shot with no tracer and
    // no damage.
    if (!engine::PhysicsWorld::Install(e).Raycast(muzzle.Position(), muzzle.Forward(),
                                                  _attackDistance, hit, mask)) {
        return;
    }
    engine::ObjectPool* tracers = PoolFor(e, _tracerPool, _bulletTrailRenderer);
    engine::Object& tracer = TakeTracer(*tracers, muzzle.Position());
    // The tracer templates are unscaled; the boss's shot is drawn six times as big.
    tracer.GetTransform().SetLocalScale(glm::vec3(IsBOS() ? kBossScale : 1.0f));
    if (IsBOS())
        e.Tweens().ShakePosition(GetObject(), 0.5f, 0.5f, 5, 90.0f, true);
    StartRoutine(SpawnTrail(engine::Ref<engine::Object>(tracer), hit));
}

// The reference and the hit are passed by value because the coroutine runs on after Shoot has
// returned and its locals are gone.
engine::Routine Enemy::SpawnTrail(engine::Ref<engine::Object> tracer, engine::RaycastHit hit) {
    TracerFlight flight(GetEngine(), _tracerPool, tracer, hit.point);
    while (!flight.Step()) {
        co_await engine::NextFrame{};
        // The tracer may vanish while the routine waits for a frame; the shot then ends without
        // impact or damage.
        if (!flight.TracerAlive())
            co_return;
    }
    TracerArrived(hit);
}

void Enemy::TracerArrived(const engine::RaycastHit& hit) {
    engine::Engine& e = GetEngine();
    if (engine::ObjectPool* effects = PoolFor(e, _hitPool, _hitParticleSystem))
        PlayHitEffect(*effects, hit.point, hit.normal);
    if (IsBOS() && _destroyParticle) {
        engine::Object& fx = e.Instantiate(_destroyParticle, hit.point, LookAlong(hit.normal));
        fx.GetTransform().SetLocalScale(fx.GetTransform().LocalScale() * kBossScale);
    }
    // Uses the damage figure held at arrival, not one stored when the shot was fired.
    if (_data)
        _data->DamageTower(_attackAmount);
}

}  // namespace quadrant
