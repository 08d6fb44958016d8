/*
 * Keeps one shared record of coins and upgrade levels and turns it into prices and current values.
 * OnCreate settles which object is Instance and finds the sibling components, OnStart hooks up
 * saving and then loads, and OnDestroy writes the record back. A purchase runs through
 * IncreaseLevel: price from the current level, coins taken, level raised, then OnDataUpdate, whose
 * handler saves. The getters compute from the record at each call and cache nothing, so they
 * follow a load or purchase at once.
 */
#include "game/progression/DataManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "game/progression/GameData.h"
#include "game/progression/SaveManager.h"

namespace quadrant {
namespace {

// Rounds down, holding results outside the int range (and NaN) at the edges, so a
// very high level never wraps to a negative price.
int FloorToInt(float amount) {
    // Converting a float outside the int range is undefined behaviour in C++, so both edges are
    // tested before the cast. INT_MAX has no exact float form, which is why the limit is the power
    // of two above it.
    constexpr float kMax = 2147483648.0f;  // 2^31, the first float above INT_MAX
    // NaN fails every comparison and needs its own test. With a price factor of 40, prices reach
    // this edge from level 60 on.
    if (std::isnan(amount) || amount >= kMax)
        return std::numeric_limits<int>::max();
    if (amount <= -kMax)
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::floor(amount));
}

}  // namespace

void DataManager::OnCreate() {
    GetEngine().KeepAcrossLoads(GetObject());
    // A duplicate leaves before its component references are filled. The flag, not Instance, tells
    // OnStart and OnDestroy to skip it, so it never touches the save.
    if (Instance && Instance != this) {
        _isDuplicate = true;
        GetEngine().Destroy(GetObject());
        return;
    }
    Instance = engine::Ref<DataManager>(this);
    _data = GetObject().GetComponent<quadrant::GameData>();
    _saveManager = GetObject().GetComponent<SaveManager>();
}

void DataManager::OnStart() {
    if (_isDuplicate)
        return;
    // Subscribed in the first active step, which puts the save ahead of listeners that join later.
    OnDataUpdate.Subscribe(*this, [this](DataManager&) {
        if (_saveManager)
            _saveManager->OnSave();
    });
    if (_saveManager)
        _saveManager->OnLoad();
    // Set only after the load call, because OnDestroy takes it as leave to write the file.
    _loaded = true;
}

void DataManager::OnDestroy() {
    if (_isDuplicate)
        return;
    // Only a record that was loaded is written back: one destroyed before its first
    // active frame holds construction values and would wipe the player's file.
    if (_loaded && _saveManager)
        _saveManager->OnSave();
    // Cleared only if it still points here, so another object's registration is left alone.
    if (Instance == this)
        Instance.Reset();
}

// InGameData repeats this formula for the values of a run, so a change here must be made there
// too. Damage at level 3 gives 3 x 4 + 2 = 14.
float DataManager::GetInceaseValue(float value, float multiplier, int level) {
    const float growth = static_cast<float>(level) * multiplier;
    return growth + value;
}

// Reads the factor from the record, so OnCreate must have found a GameData. Level 3 gives about
// 2.4604 x 40 = 98.4, floored to 98.
int DataManager::GetLevelUpRequiredAmount(int level) const {
    const float power = std::pow(1.35f, static_cast<float>(level));
    return FloorToInt(power * _data->LevelUpRequiredMultiplier);
}

// Changes the coins but raises no event, so a direct call does not save by itself. With 40 coins
// at level 0 the price of 40 is met and 0 remain.
bool DataManager::TryLevelUpRequired(int level) {
    const int price = GetLevelUpRequiredAmount(level);
    if (_data->Coin < price)
        return false;
    _data->Coin -= price;
    return true;
}

// The member pointer picks the family, so one routine serves every upgrade. The price is taken at
// the old level, and the event comes after both changes so that the handler saves the new coins
// and level together. With 100 coins and level 1 it takes 54, leaving 46 and level 2; the next
// step costs 72 and is refused.
void DataManager::IncreaseLevel(int quadrant::GameData::*level) {
    if (!TryLevelUpRequired((*_data).*level))
        return;
    (*_data).*level += 1;
    OnDataUpdate.Invoke(*this);
}

// This and the getters below must each pair base, growth and level of the same family; a mixed-up
// field would still compile.
float DataManager::GetDamage() const {
    return GetInceaseValue(_data->DamageBase, _data->DamageIncreaseMultiplier, _data->DamageLevel);
}
float DataManager::GetAttackSpeed() const {
    return GetInceaseValue(_data->AttackSpeedMultiplierBase, _data->AttackSpeedIncreaseMultiplier,
                           _data->AttackSpeedLevel);
}
float DataManager::GetAttackDistance() const {
    return GetInceaseValue(_data->AttackDistanceBase, _data->AttackDistanceIncreaseMultiplier,
                           _data->AttackDistanceLevel);
}
float DataManager::GetHerkulMultiplier() const {
    return GetInceaseValue(_data->IsHerkulMultiplierBase, _data->IsHerkulIncreaseMultiplier,
                           _data->HerkulMultiplierLevel);
}
float DataManager::GetCriticalChange() const {
    return GetInceaseValue(_data->CriticalChanceBase, _data->CriticalChanceIncreaseMultiplier,
                           _data->CriticalChanceLevel);
}
float DataManager::GetCriticalMultiplier() const {
    return GetInceaseValue(_data->CriticalMultiplierBase,
                           _data->CriticalMultiplierIncreaseMultiplier,
                           _data->CriticalMultiplierLevel);
}
float DataManager::GetHealth() const {
    return GetInceaseValue(_data->TargetHealthBase, _data->HealthIncreaseMultiplier,
                           _data->HealthLevel);
}
float DataManager::GetHealthRegeneration() const {
    return GetInceaseValue(_data->HealthRegenerationBase,
                           _data->HealthRegenerationIncreaseMultiplier,
                           _data->HealthRegenerationLevel);
}
float DataManager::GetMana() const {
    return GetInceaseValue(_data->TargetManaBase, _data->ManaIncreaseMultiplier, _data->ManaLevel);
}
float DataManager::GetManaRegeneration() const {
    return GetInceaseValue(_data->ManaRegenerationBase, _data->ManaRegenerationIncreaseMultiplier,
                           _data->ManaRegenerationLevel);
}
float DataManager::GetExpPerEnemy() const {
    return GetInceaseValue(_data->ExperiencePerEnemyBase,
                           _data->ExperiencePerEnemyIncreaseMultiplier,
                           _data->ExperiencePerEnemyLevel);
}
float DataManager::GetExpPerWave() const {
    return GetInceaseValue(_data->ExperiencePerWaveBase, _data->ExperiencePerWaveIncreaseMultiplier,
                           _data->ExperiencePerWaveLevel);
}
float DataManager::GetCoinPerEnemy() const {
    return GetInceaseValue(_data->CoinPerEnemyBase, _data->CoinPerEnemyIncreaseMultiplier,
                           _data->CoinPerEnemyLevel);
}
float DataManager::GetCoinPerWave() const {
    return GetInceaseValue(_data->CoinPerWaveBase, _data->CoinPerWaveIncreaseMultiplier,
                           _data->CoinPerWaveLevel);
}

// The public entry points only name the level field; payment, raise and announcement are all in
// IncreaseLevel.
void DataManager::IncreaseDamageLevel() {
    IncreaseLevel(&quadrant::GameData::DamageLevel);
}
void DataManager::IncreaseAttackSpeedLevel() {
    IncreaseLevel(&quadrant::GameData::AttackSpeedLevel);
}
void DataManager::IncreaseAttackDistanceLevel() {
    IncreaseLevel(&quadrant::GameData::AttackDistanceLevel);
}
void DataManager::IncreaseHerkulMultiplierLevel() {
    IncreaseLevel(&quadrant::GameData::HerkulMultiplierLevel);
}
void DataManager::IncreaseCriticalChanceLevel() {
    IncreaseLevel(&quadrant::GameData::CriticalChanceLevel);
}
void DataManager::IncreaseCriticalMultiplierLevel() {
    IncreaseLevel(&quadrant::GameData::CriticalMultiplierLevel);
}
void DataManager::IncreaseHealthLevel() {
    IncreaseLevel(&quadrant::GameData::HealthLevel);
}
void DataManager::IncreaseHealthRegenerationLevel() {
    IncreaseLevel(&quadrant::GameData::HealthRegenerationLevel);
}
void DataManager::IncreaseManaLevel() {
    IncreaseLevel(&quadrant::GameData::ManaLevel);
}
void DataManager::IncreaseManaRegenerationLevel() {
    IncreaseLevel(&quadrant::GameData::ManaRegenerationLevel);
}
void DataManager::IncreaseExperiencePerEnemyLevel() {
    IncreaseLevel(&quadrant::GameData::ExperiencePerEnemyLevel);
}
void DataManager::IncreaseExperiencePerWaveLevel() {
    IncreaseLevel(&quadrant::GameData::ExperiencePerWaveLevel);
}
void DataManager::IncreaseCoinPerEnemyLevel() {
    IncreaseLevel(&quadrant::GameData::CoinPerEnemyLevel);
}
void DataManager::IncreaseCoinPerWaveLevel() {
    IncreaseLevel(&quadrant::GameData::CoinPerWaveLevel);
}

// Built inside one builder call because DataManager is added first, yet looks up the other two in
// OnCreate: they must be on the object before that step runs.
engine::Object& CreateDataManagerObject(engine::Engine& engine) {
    return engine.Instantiate([](engine::Engine& e) -> engine::Object& {
        engine::Object& object = e.CreateObject("DataManager");
        object.AddComponent<DataManager>();
        object.AddComponent<quadrant::GameData>();
        object.AddComponent<SaveManager>();
        return object;
    });
}

}  // namespace quadrant
