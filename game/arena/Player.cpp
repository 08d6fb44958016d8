/*
 * Runs one turret from its creation to the damage it deals. Create_Player stores the mount and
 * colour, Setup gathers the shared objects and subscribes to taps and data changes, and OnStart
 * makes the first colour check, which loads the attack values. OnUpdate then picks a target,
 * queues an aim and gathers time until Shoot casts its ray; OnLateUpdate applies the queued aims
 * to the head. A hit only starts the SpawnTrail routine, and TracerArrived deals the damage frames
 * later. Taps and data changes both end in UpdatePlayerAttackParams, which recomputes the values
 * that shooting reads.
 */
#include "game/arena/Player.h"

#include "engine/core/Tween.h"
#include "game/arena/Enemy.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/InputSystem.h"
#include "game/arena/Tower.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helpers.h"
#include "game/progression/InGameData.h"

namespace quadrant {
namespace {

// Null when the child is missing or has no effect; Setup then stores an empty ref, which
// ShowHerkul skips.
engine::ParticleEffect* EffectOfChild(engine::Object& root, const char* name) {
    engine::Object* child = root.FindDescendant(name);
    return child ? child->GetComponent<engine::ParticleEffect>() : nullptr;
}

}  // namespace

// Only records the values. Setup has to follow, since it derives the light colour and the first
// facing from them.
Player& Player::Create_Player(const engine::Template& tmpl, Tower& tower, Direction startDirection,
                              ColorType colorType) {
    engine::Object& o = tower.GetEngine().Instantiate(tmpl);
    Player* player = o.GetComponent<Player>();
    if (!player)
        player = &o.AddComponent<Player>();
    player->_tower = engine::Ref<Tower>(tower);
    player->_playerStartDirection = startDirection;
    player->_colorType = colorType;
    return *player;
}

void Player::Setup() {
    if (_spotLight)
        _spotLight->color = Helpers::GetColorTypeToColorRGB(_colorType);
    // The facing starts at the mount's side and advances with each tap, while
    // _playerStartDirection stays fixed as the key of the mount's enemy list.
    _playerDirection = _playerStartDirection;
    _gameData = InGameData::Instance;
    _enemySpawner = EnemySpawner::Instance;
    _levelUpParticleSystem =
        engine::Ref<engine::ParticleEffect>(EffectOfChild(GetObject(), "LevelUpParticle"));
    _healingParticleSystem =
        engine::Ref<engine::ParticleEffect>(EffectOfChild(GetObject(), "HealingParticle"));
    if (InputSystem::Instance) {
        InputSystem::Instance->OnTurnRight.Subscribe(
            *this, [this](InputSystem& s) { OnTowerTurnRight(s); });
    }
    InGameData::OnDataChanged.Subscribe(
        *this, [this](InGameData& sender) { UpdatePlayerAttackParams(sender); });
}

void Player::OnStart() {
    OnCheckUpPlayerDirectionExellent();
}

engine::Ref<Enemy> Player::GetTargetEnemy() const {
    if (!_tower)
        return {};
    // Looked up by mount, not by current facing: the detector volumes turn with the tower, so the
    // list stays in front of the same turret.
    const Tower::EnemyList* list = _tower->GetEnemyList(_playerStartDirection);
    if (!list)
        return {};
    const glm::vec3 position = GetTransform().Position();
    engine::Ref<Enemy> nearest;
    float best = 0.0f;
    for (const engine::Ref<Enemy>& enemy : *list) {
        if (!enemy)
            continue;
        const float d = glm::distance(position, enemy->GetTransform().Position());
        // The first live enemy is taken whatever its distance, so the initial 0 in best is never
        // compared.
        if (!nearest || d < best) {
            nearest = enemy;
            best = d;
        }
    }
    return nearest;
}

void Player::OnUpdate() {
    _targetEnemy = GetTargetEnemy();
    switch (_state) {
        case PlayerState::Idle:
            // Aiming comes before the reach test, so the head already follows an enemy that is
            // still too far away to shoot.
            RotateTaret();
            if (!CanFight())
                return;
            if (glm::distance(GetTransform().Position(), _targetEnemy->GetTransform().Position()) >
                _attackDistance) {
                return;
            }
            AttackStep();
            break;
        case PlayerState::Attack:
            AttackStep();
            break;
        case PlayerState::Dead:
            break;
    }
}

bool Player::CanFight() const {
    return _gameData && _gameData->GetHealth() > 0.0f && _targetEnemy;
}

// Time gathered before a pause in targets still counts toward the next shot.
void Player::AttackStep() {
    RotateTaret();
    if (!CanFight())
        return;
    timer += GetEngine().GetTime().DeltaTime();
    // _attackSpeed is the seconds between shots, so smaller is faster. The overshoot is dropped:
    // at 0.5 with frames of 0.2 the shot falls on the third frame, at 0.6, and counting restarts
    // from 0. A shot that hits nothing also costs the full interval.
    if (timer >= _attackSpeed) {
        timer = 0.0f;
        Shoot();
    }
}

// The head turns about the vertical only, so it aims at the target's point at its own
// height.
void Player::RotateTaret() {
    if (!_targetEnemy || !_targetEnemy->GetObject().ActiveInHierarchy() || !_lazerTowerTransform)
        return;
    engine::Object& head = *_lazerTowerTransform;
    glm::vec3 aim = _targetEnemy->GetTransform().Position();
    aim.y = head.GetTransform().Position().y;
    _headAim.Aim(aim, GetEngine().GetTime().FrameCount());
}

// Runs in every state and without a target, so a turn already begun still finishes. It passes the
// same frame count that RotateTaret recorded, which is how HeadAim holds back this frame's aim.
void Player::OnLateUpdate() {
    if (_lazerTowerTransform) {
        const engine::Time& time = GetEngine().GetTime();
        _headAim.Advance(_lazerTowerTransform->GetTransform(), time.DeltaTime(), time.FrameCount());
    }
}

void Player::Shoot() {
    if (!_bulletSpawnTransform)
        return;
    engine::Engine& e = GetEngine();
    const engine::Transform& muzzle = _bulletSpawnTransform->GetTransform();
    engine::RaycastHit hit;
    // The ray follows the muzzle, not the line to the target. While the head is still turning it
    // can miss, and then there is no sound, tracer or damage.
    if (!engine::PhysicsWorld::Install(e).Raycast(muzzle.Position(), muzzle.Forward(),
                                                  _attackDistance, hit, mask)) {
        return;
    }
    Enemy* enemy = hit.object ? hit.object->GetComponent<Enemy>() : nullptr;
    if (!enemy)
        return;
    // Read now and carried along, so the arrival need not touch the struck enemy, which may be
    // gone by then.
    const bool isBOS = enemy->IsBOS();
    const auto sound = static_cast<SoundManager::Sound>(e.GetRandom().Range(0, 3));
    SoundManager::PlaySound(sound, hit.object->GetTransform().Position());
    engine::ObjectPool* tracers =
        PoolFor(e, _tracerPool, _bulletTrailRenderers[static_cast<std::size_t>(_colorType)]);
    if (!tracers)
        return;
    engine::Object& tracer = TakeTracer(*tracers, muzzle.Position());
    StartRoutine(SpawnTrail(engine::Ref<engine::Object>(tracer), hit, isBOS));
}

// The arguments are taken by value because the routine outlives the locals of Shoot. If the tracer
// disappears in flight, the routine ends without dealing damage.
engine::Routine Player::SpawnTrail(engine::Ref<engine::Object> tracer, engine::RaycastHit hit,
                                   bool isBOS) {
    TracerFlight flight(GetEngine(), _tracerPool, tracer, hit.point);
    while (!flight.Step()) {
        co_await engine::NextFrame{};
        if (!flight.TracerAlive())
            co_return;
    }
    TracerArrived(hit, isBOS);
}

// The damage goes to the turret's nearest enemy when the tracer arrives, which need not
// be the one the ray hit.
void Player::TracerArrived(const engine::RaycastHit& hit, bool isBOS) {
    _targetEnemy = GetTargetEnemy();
    if (!_targetEnemy)
        return;
    // Uses the values at arrival, so an upgrade or a colour change during the flight already
    // counts.
    const float damage = TryCriticalDamage(_damage, _criticalChance, _criticalMultiplier);
    if (!_targetEnemy->IsDamageToDestroy(damage))
        return;
    // The effect's kind and place come from the enemy the ray struck, even when another one took
    // the damage.
    engine::ObjectPool* effects = isBOS ? PoolFor(GetEngine(), _bossHitPool, _BOSHitParticleSystem)
                                        : PoolFor(GetEngine(), _hitPool, _hitParticleSystem);
    if (effects)
        PlayHitEffect(*effects, hit.point, hit.normal);
}

// Chance and multiplier are percentages, and the multiplier is added on top: damage 10, chance 25
// and multiplier 50 give 15 when the draw is at most 0.25, otherwise 10.
float Player::TryCriticalDamage(float damage, float criticalChance, float criticalMultiplier) {
    const float r = GetEngine().GetRandom().Value();
    if (r <= criticalChance / 100.0f)
        return damage + damage * (criticalMultiplier / 100.0f);
    return damage;
}

void Player::OnCheckUpPlayerDirectionExellent() {
    if (!_enemySpawner)
        return;
    const auto& colors = _enemySpawner->EnemyColorDirection();
    const auto it = colors.find(_playerDirection);
    if (it != colors.end())
        ShowHerkul(it->second == _colorType);
    // Must follow ShowHerkul, which updates _isHerkul. A side without a colour entry keeps the
    // previous bonus.
    UpdatePlayerAttackParams(_isHerkul);
}

// The effects and the scaling start on every check, also when the bonus did not change.
void Player::ShowHerkul(bool herkul) {
    for (const auto& fx : {_levelUpParticleSystem, _healingParticleSystem}) {
        if (!fx)
            continue;
        if (herkul) {
            fx->Play();
        } else {
            fx->Stop();
        }
    }
    GetEngine().Tweens().Scale(GetObject(), herkul ? kHerkulScale : kPlainScale, 1.0f);
    _isHerkul = herkul;
}

// The facing and the bonus switch at the tap, while the tower is still turning toward that side.
void Player::OnTowerTurnRight(InputSystem& /*sender*/) {
    _playerDirection = NextDirection(_playerDirection);
    OnCheckUpPlayerDirectionExellent();
}

void Player::UpdatePlayerAttackParams(InGameData& /*sender*/) {
    UpdatePlayerAttackParams(_isHerkul);
}

void Player::UpdatePlayerAttackParams(bool isHerkul) {
    if (!_gameData)
        return;
    // Computed from the run's damage each time, so repeated calls never compound: 10 with a
    // multiplier of 1.5 gives 15 on every call. The bonus touches damage alone.
    _damage = _gameData->GetDamage() * (isHerkul ? _gameData->GetHerkulMultiplier() : 1.0f);
    _attackSpeed = _gameData->GetAttackSpeed();
    _attackDistance = _gameData->GetAttackDistance();
    _criticalChance = _gameData->GetCriticalChance();
    _criticalMultiplier = _gameData->GetCriticalMultiplier();
}

}  // namespace quadrant
