/*
 * Holds the tower's statistics for one run: it starts from the permanent levels, sells further
 * levels for experience, regenerates health and mana, and gathers experience and coins. OnStart
 * copies levels and growth with SetLevel, then Setup derives the values from them, so that order
 * matters. A purchase goes through Buy, a recalculation and Announce. Purchases change only the
 * copies here; the permanent record is touched just by AddCoinToData. A revive runs Setup again on
 * the copied levels, so upgrades bought during the run are kept.
 */
#include "game/progression/InGameData.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/text/Rounding.h"
#include "game/arena/TowerSpawner.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/screens/HealthBar.h"

namespace quadrant {

// Both are defined here because GameData is a complete type in this file, which deleting the
// object held by _defaultData needs.
InGameData::InGameData() = default;
InGameData::~InGameData() = default;

void InGameData::OnCreate() {
    // The first object stays Instance and a later one removes itself. The flag keeps the later one
    // from subscribing in OnStart, where it would react to events a second time.
    if (Instance && Instance.Get() != this) {
        _isDuplicate = true;
        GetEngine().Destroy(GetObject());
        return;
    }
    Instance = engine::Ref<InGameData>(this);
}

// Every subscription here is owned by this object, so the static notifications and
// the game manager's revive event reach only the current run's statistics.
void InGameData::OnStart() {
    if (_isDuplicate)
        return;
    // Looked up by object name, so renaming that object breaks the link. Without it the run works
    // on the default record that Data() supplies.
    if (engine::Object* o = GetEngine().Find("DataManager")) {
        _dataManager = engine::Ref<DataManager>(o->GetComponent<DataManager>());
    }
    // Must come before Setup, which calculates from the levels and growth factors copied here.
    SetLevel();
    // Repeats the change notice when a tower spawns, so listeners can read the values again for
    // the new tower.
    TowerSpawner::OnPlayerSpawned.Subscribe(*this, [this](TowerSpawner&) { OnDataChanged(*this); });
    // Hooked up only if the game manager already exists at this moment; it is not looked for again
    // later.
    if (GameManager::Instance) {
        GameManager::Instance->OnReviveTower.Subscribe(
            *this, [this](bool isSuper, int waveIndex) { ReviveSetup(isSuper, waveIndex); });
    }
    AttachLoseCheck();
    OnLevelUp.Subscribe(*this,
                        [](InGameData&) { SoundManager::PlaySound(SoundManager::Sound::LevelUp); });
    Setup(false);
}

// The loss and its screens come with the game manager's lose check; until then a hit
// only lowers the health and OnDamageTower has no listener of the game manager.
void InGameData::AttachLoseCheck() {}

// Gives every caller a usable record. The fallback is built on first need and kept, so the
// returned reference stays valid; const_cast lets this const method store it. A fallback record
// has all levels at 0 and the default growth.
const GameData& InGameData::Data() const {
    if (_dataManager)
        return _dataManager->GameData();
    if (!_defaultData)
        const_cast<InGameData*>(this)->_defaultData = std::make_unique<GameData>();
    return *_defaultData;
}

// Takes a snapshot: a later change to the permanent levels does not reach this run. The purchase
// counters that set the run's prices are not filled from the record.
void InGameData::SetLevel() {
    const GameData& d = Data();
    _damageLevel = d.DamageLevel;
    _attackSpeedLevel = d.AttackSpeedLevel;
    _attackDistanceLevel = d.AttackDistanceLevel;
    _herkulMultiplierLevel = d.HerkulMultiplierLevel;
    _criticalChanceLevel = d.CriticalChanceLevel;
    _criticalMultiplierLevel = d.CriticalMultiplierLevel;
    _healthLevel = d.HealthLevel;
    _healthRegenerationLevel = d.HealthRegenerationLevel;
    _manaLevel = d.ManaLevel;
    _manaRegenerationLevel = d.ManaRegenerationLevel;
    _experiencePerEnemyLevel = d.ExperiencePerEnemyLevel;
    _experiencePerWaveLevel = d.ExperiencePerWaveLevel;
    _coinPerEnemyLevel = d.CoinPerEnemyLevel;
    _coinPerWaveLevel = d.CoinPerWaveLevel;

    // Growth is copied too, while the base values, which are constant in GameData, are read
    // through Data() whenever needed.
    _damageIncreaseMultiplier = d.DamageIncreaseMultiplier;
    _attackSpeedIncreaseMultiplier = d.AttackSpeedIncreaseMultiplier;
    _attackDistanceIncreaseMultiplier = d.AttackDistanceIncreaseMultiplier;
    _isHerkulIncreaseMultiplier = d.IsHerkulIncreaseMultiplier;
    _criticalChanceIncreaseMultiplier = d.CriticalChanceIncreaseMultiplier;
    _criticalMultiplierIncreaseMultiplier = d.CriticalMultiplierIncreaseMultiplier;
    _healthIncreaseMultiplier = d.HealthIncreaseMultiplier;
    _healthRegenerationIncreaseMultiplier = d.HealthRegenerationIncreaseMultiplier;
    _manaIncreaseMultiplier = d.ManaIncreaseMultiplier;
    _manaRegenerationIncreaseMultiplier = d.ManaRegenerationIncreaseMultiplier;
    _experiencePerEnemyIncreaseMultiplier = d.ExperiencePerEnemyIncreaseMultiplier;
    _experiencePerWaveIncreaseMultiplier = d.ExperiencePerWaveIncreaseMultiplier;
    _coinPerEnemyIncreaseMultiplier = d.CoinPerEnemyIncreaseMultiplier;
    _coinPerWaveIncreaseMultiplier = d.CoinPerWaveIncreaseMultiplier;
    // The same factor serves both shops, but here the price is paid in experience.
    _levelUpRequiredMultiplier = d.LevelUpRequiredMultiplier;
}

// The same formula as in DataManager, so with equal levels a run starts at the permanent values.
// Attack distance at level 2 is 2 x 0.1 + 8 = 8.2.
float InGameData::GetInceaseValue(float value, float multiplier, int level) {
    const float product = static_cast<float>(level) * multiplier;
    return product + value;
}

// Rebuilds every derived value and refills health and mana. It leaves experience, coins, kills,
// purchase counters and regeneration timers as they are, so a revive does not undo the run's
// progress.
void InGameData::Setup(bool isRevive) {
    const GameData& d = Data();
    _damage = GetInceaseValue(d.DamageBase, _damageIncreaseMultiplier, _damageLevel);
    _attackSpeedMultiplier = GetInceaseValue(d.AttackSpeedMultiplierBase,
                                             _attackSpeedIncreaseMultiplier, _attackSpeedLevel);
    _attackDistance = GetInceaseValue(d.AttackDistanceBase, _attackDistanceIncreaseMultiplier,
                                      _attackDistanceLevel);
    _isHerkulMultiplier = GetInceaseValue(d.IsHerkulMultiplierBase, _isHerkulIncreaseMultiplier,
                                          _herkulMultiplierLevel);
    _criticalChance = GetInceaseValue(d.CriticalChanceBase, _criticalChanceIncreaseMultiplier,
                                      _criticalChanceLevel);
    _criticalMultiplier = GetInceaseValue(
        d.CriticalMultiplierBase, _criticalMultiplierIncreaseMultiplier, _criticalMultiplierLevel);
    _targetHealth = GetInceaseValue(d.TargetHealthBase, _healthIncreaseMultiplier, _healthLevel);
    _healthRegeneration = GetInceaseValue(
        d.HealthRegenerationBase, _healthRegenerationIncreaseMultiplier, _healthRegenerationLevel);
    _targetMana = GetInceaseValue(d.TargetManaBase, _manaIncreaseMultiplier, _manaLevel);
    _manaRegeneration = GetInceaseValue(d.ManaRegenerationBase, _manaRegenerationIncreaseMultiplier,
                                        _manaRegenerationLevel);

    // Health level 2 gives a maximum of 120, so the tower starts with 120, or with 60 when
    // isRevive is true. Mana is filled in both cases.
    _health = isRevive ? _targetHealth * 0.5f : _targetHealth;
    _mana = _targetMana;
    // The new maximum goes to each bar before its value is set at the end, so the value is set
    // against the right scale.
    if (_healthBar)
        _healthBar->SetMaxValue(_targetHealth);
    if (_manaBar)
        _manaBar->SetMaxValue(_targetMana);

    _experiencePerEnemy = GetInceaseValue(
        d.ExperiencePerEnemyBase, _experiencePerEnemyIncreaseMultiplier, _experiencePerEnemyLevel);
    _experiencePerWave = GetInceaseValue(
        d.ExperiencePerWaveBase, _experiencePerWaveIncreaseMultiplier, _experiencePerWaveLevel);
    _coinPerEnemy =
        GetInceaseValue(d.CoinPerEnemyBase, _coinPerEnemyIncreaseMultiplier, _coinPerEnemyLevel);
    _coinPerWave =
        GetInceaseValue(d.CoinPerWaveBase, _coinPerWaveIncreaseMultiplier, _coinPerWaveLevel);

    MoveBar(_healthBar, _health);
    MoveBar(_manaBar, _mana);
}

// Bars are optional, so the statistics also work where no bar is assigned.
void InGameData::MoveBar(const engine::Ref<HealthBar>& bar, float value) const {
    if (bar)
        bar->SetValue(value, true);
}

// The argument is the number of purchases made in the run, not the family's level. With a factor
// of 40, a count of 4 gives about 3.3215 x 40 = 132.86, floored to 132.
int InGameData::GetLevelUpRequiredAmount(int level) const {
    const float power = std::pow(1.35f, static_cast<float>(level));
    return engine::FloorToInt(power * _levelUpRequiredMultiplier);
}

// Having exactly the price is enough. With 100 experience and a count of 1 it takes 54 and leaves
// 46; a refusal changes nothing.
bool InGameData::TryLevelUpRequired(int level) {
    const int price = GetLevelUpRequiredAmount(level);
    if (_exp < price)
        return false;
    _exp -= price;
    return true;
}

// Two counters rise together but do different jobs: increaseLevel sets the price and level sets
// the value. A family with a high permanent level therefore costs no more in a run than one at
// level 0. The price is taken before either rises. On false the caller must stop without
// announcing.
bool InGameData::Buy(int& increaseLevel, int& level) {
    if (!TryLevelUpRequired(increaseLevel))
        return false;
    ++level;
    ++increaseLevel;
    return true;
}

// Call it after the new value is stored, since listeners receive this object and may read it at
// once. The change notice goes out before the level-up notice, which plays the sound.
void InGameData::Announce() {
    OnDataChanged(*this);
    OnLevelUp(*this);
}

// All purchase buttons follow this pattern. From damage level 3, a purchase raises the level to 4
// and the damage from 14 to 4 x 4 + 2 = 18.
void InGameData::IncreaseDamage_Button() {
    if (!Buy(_damageIncreaseLevel, _damageLevel))
        return;
    _damage = GetInceaseValue(Data().DamageBase, _damageIncreaseMultiplier, _damageLevel);
    Announce();
}

void InGameData::IncreaseAttackSpeed_Button() {
    if (!Buy(_attackSpeedIncreaseLevel, _attackSpeedLevel))
        return;
    // Only the bought family is recalculated. Running Setup here instead would also refill health
    // and mana.
    _attackSpeedMultiplier = GetInceaseValue(Data().AttackSpeedMultiplierBase,
                                             _attackSpeedIncreaseMultiplier, _attackSpeedLevel);
    Announce();
}

void InGameData::IncreaseAttackDistance_Button() {
    if (!Buy(_attackDistanceIncreaseLevel, _attackDistanceLevel))
        return;
    _attackDistance = GetInceaseValue(Data().AttackDistanceBase, _attackDistanceIncreaseMultiplier,
                                      _attackDistanceLevel);
    Announce();
}

void InGameData::IncreaseHerkulMultiplier_Button() {
    if (!Buy(_herkulMultiplierIncreaseLevel, _herkulMultiplierLevel))
        return;
    // The base is already above 1, so level 1 gives 0.05 + 1.05 = 1.10.
    _isHerkulMultiplier = GetInceaseValue(Data().IsHerkulMultiplierBase,
                                          _isHerkulIncreaseMultiplier, _herkulMultiplierLevel);
    Announce();
}

void InGameData::IncreaseCriticalChance_Button() {
    if (!Buy(_criticalChanceIncreaseLevel, _criticalChanceLevel))
        return;
    _criticalChance = GetInceaseValue(Data().CriticalChanceBase, _criticalChanceIncreaseMultiplier,
                                      _criticalChanceLevel);
    Announce();
}

void InGameData::IncreaseCriticalMultiplier_Button() {
    if (!Buy(_criticalMultiplierIncreaseLevel, _criticalMultiplierLevel))
        return;
    // Five levels are needed to go from 1.5 to 2.0.
    _criticalMultiplier =
        GetInceaseValue(Data().CriticalMultiplierBase, _criticalMultiplierIncreaseMultiplier,
                        _criticalMultiplierLevel);
    Announce();
}

// A bigger maximum does not raise the current health.
void InGameData::IncreaseHealth_Button() {
    if (!Buy(_healthIncreaseLevel, _healthLevel))
        return;
    _targetHealth =
        GetInceaseValue(Data().TargetHealthBase, _healthIncreaseMultiplier, _healthLevel);
    // Only the scale changes: a full tower at 100 of 100 becomes 100 of 110, and RegenerateHealth
    // then fills the gap point by point.
    if (_healthBar)
        _healthBar->SetMaxValue(_targetHealth);
    Announce();
}

void InGameData::IncreaseHealthRegeneration_Button() {
    if (!Buy(_healthRegenerationIncreaseLevel, _healthRegenerationLevel))
        return;
    // A higher value shortens the wait in RegenerateHealth: level 1 gives 1.05, so a point comes
    // after 0.95 seconds instead of 1.
    _healthRegeneration =
        GetInceaseValue(Data().HealthRegenerationBase, _healthRegenerationIncreaseMultiplier,
                        _healthRegenerationLevel);
    Announce();
}

void InGameData::IncreaseMana_Button() {
    if (!Buy(_manaIncreaseLevel, _manaLevel))
        return;
    // As with health, the current mana stays put and regeneration climbs to the new maximum.
    _targetMana = GetInceaseValue(Data().TargetManaBase, _manaIncreaseMultiplier, _manaLevel);
    if (_manaBar)
        _manaBar->SetMaxValue(_targetMana);
    Announce();
}

void InGameData::IncreaseManaRegeneration_Button() {
    if (!Buy(_manaRegenerationIncreaseLevel, _manaRegenerationLevel))
        return;
    _manaRegeneration = GetInceaseValue(
        Data().ManaRegenerationBase, _manaRegenerationIncreaseMultiplier, _manaRegenerationLevel);
    Announce();
}

void InGameData::IncreaseExperiencePerEnemy_Button() {
    if (!Buy(_experiencePerEnemyIncreaseLevel, _experiencePerEnemyLevel))
        return;
    // The fraction is kept here and rounded only when a kill is paid out. Level 10 gives 1.2,
    // still paid as 1, while level 26 gives 1.52, paid as 2.
    _experiencePerEnemy =
        GetInceaseValue(Data().ExperiencePerEnemyBase, _experiencePerEnemyIncreaseMultiplier,
                        _experiencePerEnemyLevel);
    Announce();
}

void InGameData::IncreaseExperiencePerWave_Button() {
    if (!Buy(_experiencePerWaveIncreaseLevel, _experiencePerWaveLevel))
        return;
    // Growth is a whole 4 per level, so each purchase shows in the next payout: level 1 gives 6.
    _experiencePerWave =
        GetInceaseValue(Data().ExperiencePerWaveBase, _experiencePerWaveIncreaseMultiplier,
                        _experiencePerWaveLevel);
    Announce();
}

void InGameData::IncreaseCoinPerEnemy_Button() {
    if (!Buy(_coinPerEnemyIncreaseLevel, _coinPerEnemyLevel))
        return;
    // Grows by 0.02 per level like the experience per enemy, so the payout in AddCoinPerEnemy also
    // moves in whole steps.
    _coinPerEnemy = GetInceaseValue(Data().CoinPerEnemyBase, _coinPerEnemyIncreaseMultiplier,
                                    _coinPerEnemyLevel);
    Announce();
}

void InGameData::IncreaseCoinPerWave_Button() {
    if (!Buy(_coinPerWaveIncreaseLevel, _coinPerWaveLevel))
        return;
    // Affects later waves only; coins already gathered are not recalculated.
    _coinPerWave =
        GetInceaseValue(Data().CoinPerWaveBase, _coinPerWaveIncreaseMultiplier, _coinPerWaveLevel);
    Announce();
}

void InGameData::OnUpdate() {
    const float dt = GetEngine().GetTime().DeltaTime();
    RegenerateHealth(dt);
    RegenerateMana(dt);
}

// One point per interval of 2 - regeneration game seconds; a point added just below
// the maximum may carry the value above it, and nothing clips it.
void InGameData::RegenerateHealth(float dt) {
    // Zero health stops regeneration, so a fallen tower cannot climb back by itself; Setup on a
    // revive restores it. This is also where a health pushed below zero by a hit is brought back
    // to 0.
    if (_health <= 0.0f) {
        _health = 0.0f;
        MoveBar(_healthBar, 0.0f);
        return;
    }
    // The timer is not cleared at full health, so time gathered earlier counts toward the first
    // point after the next hit.
    if (_health >= _targetHealth)
        return;
    _healthRegenerationTimer += dt;
    // Regeneration 1 means one point per second. At 2 or more the wait is zero or less, and a
    // point is added on every update.
    if (_healthRegenerationTimer >= 2.0f - _healthRegeneration) {
        // Time beyond the interval is dropped, so a long frame still adds a single point.
        _healthRegenerationTimer = 0.0f;
        _health += 1.0f;
        MoveBar(_healthBar, _health);
    }
}

// Works like health but has no stop at zero: used-up mana always recovers.
void InGameData::RegenerateMana(float dt) {
    if (_mana >= _targetMana)
        return;
    _manaRegenerationTimer += dt;
    if (_manaRegenerationTimer >= 2.0f - _manaRegeneration) {
        _manaRegenerationTimer = 0.0f;
        _mana += 1.0f;
        MoveBar(_manaBar, _mana);
    }
}

// The health is lowered before listeners are told, so they can already see the result of the hit.
// It may be below zero until the next update.
void InGameData::DamageTower(float attackAmount) {
    _health -= attackAmount;
    OnDamageTower();
    MoveBar(_healthBar, _health);
}

// Subtracts without comparing, so the caller has to make sure beforehand that the mana covers the
// cost.
void InGameData::UseMana(float manaAmount) {
    _mana -= manaAmount;
    MoveBar(_manaBar, _mana);
}

// Also counts the kill, so call it exactly once per enemy. A value halfway between two integers
// goes to the even one: 2.5 adds 2 and 3.5 adds 4.
void InGameData::AddExpPerEnemy() {
    _exp += engine::RoundHalfEven(_experiencePerEnemy);
    ++_enemiesKilled;
}
// Goes to the run's own coins, which reach the permanent record only through AddCoinToData.
void InGameData::AddCoinPerEnemy() {
    _coin += engine::RoundHalfEven(_coinPerEnemy);
}
void InGameData::AddExpPerWave() {
    _exp += engine::RoundHalfEven(_experiencePerWave);
}
void InGameData::AddCoinPerWave() {
    _coin += engine::RoundHalfEven(_coinPerWave);
}

// Adds the run's coins to the permanent record, dropping the fraction: 7 coins x 1.5 = 10.5 adds
// 10. The run's coins are not cleared, so a second call adds them again. OnDataUpdate is not
// raised here, so this call by itself triggers no save. Without a data manager nothing happens.
void InGameData::AddCoinToData(float multiplier) {
    if (!_dataManager)
        return;
    _dataManager->GameData().Coin += engine::TruncateToInt(static_cast<float>(_coin) * multiplier);
}

// Draws a new random number on each call, so two calls with the same arguments can differ. With a
// draw of 10, wave 6 gives 60, or 120 for a super revive; wave 0 gives nothing.
int InGameData::GetReviveExpValue(bool isSuper, int waveIndex) const {
    return waveIndex * (isSuper ? 2 : 1) * GetEngine().GetRandom().Range(9, 11);
}

void InGameData::ReviveSetup(bool isSuperRevive, int waveIndex) {
    // The flag is inverted on purpose: a super revive passes false and gets full health like a new
    // run, while a normal one gets half.
    Setup(!isSuperRevive);
    // Added after Setup to whatever experience is left, since Setup does not reset it.
    _exp += GetReviveExpValue(isSuperRevive, waveIndex);
}

}  // namespace quadrant
