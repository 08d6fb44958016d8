#pragma once
// The numbers of one run: the tower's health and mana with their maximums and
// regeneration, the turrets' combat values, the experience and coins earned, and the
// levels of the fourteen upgrade families. A run starts from the permanent levels of
// GameData; during the run experience buys further levels, for this run only.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/UpgradeFamily.h"

namespace quadrant {

class DataManager;
class GameData;
class HealthBar;

class InGameData : public engine::Component {
public:
    InGameData();
    ~InGameData() override;

    inline static engine::Ref<InGameData> Instance;
    // The run's values changed (also when new turrets exist and want them).
    inline static engine::Event<InGameData&> OnDataChanged;
    // An in-run level was bought.
    engine::Event<InGameData&> OnLevelUp;
    // The tower was hit; the game manager's lose check listens.
    inline static engine::Event<> OnDamageTower;

    // Set in the scene.
    engine::Ref<HealthBar> _healthBar;
    engine::Ref<HealthBar> _manaBar;

    int Exp() const { return _exp; }
    int Coin() const { return _coin; }
    // Enemies that paid their experience this run (for the bots and the statistics).
    int EnemiesKilled() const { return _enemiesKilled; }

    // Total levels: the permanent level plus this run's purchases.
    int LevelOf(UpgradeFamily family) const { return Of(family).level; }
    int DamageLevel() const { return LevelOf(UpgradeFamily::Damage); }
    int AttackSpeedLevel() const { return LevelOf(UpgradeFamily::AttackSpeed); }
    int AttackDistanceLevel() const { return LevelOf(UpgradeFamily::AttackDistance); }
    int HerkulMultiplierLevel() const { return LevelOf(UpgradeFamily::HerkulMultiplier); }
    int CriticalChanceLevel() const { return LevelOf(UpgradeFamily::CriticalChance); }
    int CriticalMultiplierLevel() const { return LevelOf(UpgradeFamily::CriticalMultiplier); }
    int HealthLevel() const { return LevelOf(UpgradeFamily::Health); }
    int HealthRegenerationLevel() const { return LevelOf(UpgradeFamily::HealthRegeneration); }
    int ManaLevel() const { return LevelOf(UpgradeFamily::Mana); }
    int ManaRegenerationLevel() const { return LevelOf(UpgradeFamily::ManaRegeneration); }
    int ExperiencePerEnemyLevel() const { return LevelOf(UpgradeFamily::ExperiencePerEnemy); }
    int ExperiencePerWaveLevel() const { return LevelOf(UpgradeFamily::ExperiencePerWave); }
    int CoinPerEnemyLevel() const { return LevelOf(UpgradeFamily::CoinPerEnemy); }
    int CoinPerWaveLevel() const { return LevelOf(UpgradeFamily::CoinPerWave); }

    // This run's purchases per family; they set the price.
    int IncreaseLevelOf(UpgradeFamily family) const { return Of(family).increaseLevel; }
    int DamageIncreaseLevel() const { return IncreaseLevelOf(UpgradeFamily::Damage); }
    int AttackSpeedIncreaseLevel() const { return IncreaseLevelOf(UpgradeFamily::AttackSpeed); }
    int AttackDistanceIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::AttackDistance);
    }
    int HerkulMultiplierIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::HerkulMultiplier);
    }
    int CriticalChanceIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::CriticalChance);
    }
    int CriticalMultiplierIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::CriticalMultiplier);
    }
    int HealthIncreaseLevel() const { return IncreaseLevelOf(UpgradeFamily::Health); }
    int HealthRegenerationIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::HealthRegeneration);
    }
    int ManaIncreaseLevel() const { return IncreaseLevelOf(UpgradeFamily::Mana); }
    int ManaRegenerationIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::ManaRegeneration);
    }
    int ExperiencePerEnemyIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::ExperiencePerEnemy);
    }
    int ExperiencePerWaveIncreaseLevel() const {
        return IncreaseLevelOf(UpgradeFamily::ExperiencePerWave);
    }
    int CoinPerEnemyIncreaseLevel() const { return IncreaseLevelOf(UpgradeFamily::CoinPerEnemy); }
    int CoinPerWaveIncreaseLevel() const { return IncreaseLevelOf(UpgradeFamily::CoinPerWave); }

    // The family's value this run: base + increase multiplier x total level.
    float ValueOf(UpgradeFamily family) const { return Of(family).value; }

    float GetDamage() const { return ValueOf(UpgradeFamily::Damage); }
    float GetAttackSpeedMultiplier() const { return ValueOf(UpgradeFamily::AttackSpeed); }
    // The attack period in seconds: 0.3 / the attack speed multiplier.
    float GetAttackSpeed() const { return _baseAttackSpeed / GetAttackSpeedMultiplier(); }
    float GetAttackDistance() const { return ValueOf(UpgradeFamily::AttackDistance); }
    float GetHerkulMultiplier() const { return ValueOf(UpgradeFamily::HerkulMultiplier); }
    float GetCriticalChance() const { return ValueOf(UpgradeFamily::CriticalChance); }
    float GetCriticalMultiplier() const { return ValueOf(UpgradeFamily::CriticalMultiplier); }
    float GetHealth() const { return _health; }
    float GetTargetHealth() const { return ValueOf(UpgradeFamily::Health); }
    float GetHealthRegeneration() const { return ValueOf(UpgradeFamily::HealthRegeneration); }
    float GetMana() const { return _mana; }
    float GetTargetMana() const { return ValueOf(UpgradeFamily::Mana); }
    float GetManaRegeneration() const { return ValueOf(UpgradeFamily::ManaRegeneration); }
    float GetExperiencePerEnemy() const { return ValueOf(UpgradeFamily::ExperiencePerEnemy); }
    float GetExperiencePerWave() const { return ValueOf(UpgradeFamily::ExperiencePerWave); }
    float GetCoinPerEnemy() const { return ValueOf(UpgradeFamily::CoinPerEnemy); }
    float GetCoinPerWave() const { return ValueOf(UpgradeFamily::CoinPerWave); }

    // The in-run purchases, one per upgrade button: the price of this run's purchases of
    // the family, paid in experience; without the experience, or at the top level,
    // nothing.
    void BuyLevel(UpgradeFamily family);
    void IncreaseDamage_Button() { BuyLevel(UpgradeFamily::Damage); }
    void IncreaseAttackSpeed_Button() { BuyLevel(UpgradeFamily::AttackSpeed); }
    void IncreaseAttackDistance_Button() { BuyLevel(UpgradeFamily::AttackDistance); }
    void IncreaseHerkulMultiplier_Button() { BuyLevel(UpgradeFamily::HerkulMultiplier); }
    void IncreaseCriticalChance_Button() { BuyLevel(UpgradeFamily::CriticalChance); }
    void IncreaseCriticalMultiplier_Button() { BuyLevel(UpgradeFamily::CriticalMultiplier); }
    void IncreaseHealth_Button() { BuyLevel(UpgradeFamily::Health); }
    void IncreaseHealthRegeneration_Button() { BuyLevel(UpgradeFamily::HealthRegeneration); }
    void IncreaseMana_Button() { BuyLevel(UpgradeFamily::Mana); }
    void IncreaseManaRegeneration_Button() { BuyLevel(UpgradeFamily::ManaRegeneration); }
    void IncreaseExperiencePerEnemy_Button() { BuyLevel(UpgradeFamily::ExperiencePerEnemy); }
    void IncreaseExperiencePerWave_Button() { BuyLevel(UpgradeFamily::ExperiencePerWave); }
    void IncreaseCoinPerEnemy_Button() { BuyLevel(UpgradeFamily::CoinPerEnemy); }
    void IncreaseCoinPerWave_Button() { BuyLevel(UpgradeFamily::CoinPerWave); }

    // floor(1.35^level x the price factor) experience.
    int GetLevelUpRequiredAmount(int level) const;
    // Takes the price of `level` from Exp when Exp covers it.
    bool TryLevelUpRequired(int level);

    void DamageTower(float attackAmount);
    void UseMana(float manaAmount);
    void AddExpPerEnemy();
    void AddCoinPerEnemy();
    void AddExpPerWave();
    void AddCoinPerWave();
    // Pays the run's coins (times `multiplier`, cut toward zero) into GameData.
    void AddCoinToData(float multiplier);
    int GetReviveExpValue(bool isSuper, int waveIndex) const;
    // Copies the permanent levels and factors of GameData.
    void SetLevel();
    static float GetInceaseValue(float value, float multiplier, int level);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    const GameData& Data() const;
    void Setup(bool isRevive);
    void ReviveSetup(bool isSuperRevive, int waveIndex);
    // Where the game manager's lose check attaches to OnDamageTower.
    void AttachLoseCheck();
    void PlayCounter(bool experience) const;
    void Announce();
    void RegenerateHealth(float dt);
    void RegenerateMana(float dt);
    void MoveBar(const engine::Ref<HealthBar>& bar, float value) const;

    engine::Ref<DataManager> _dataManager;
    // The construction values, for a run started without the persistent data object.
    std::unique_ptr<GameData> _defaultData;

    // One row per upgrade family; the bar whose maximum the family's value sets.
    struct Upgrade {
        UpgradeFamily family;
        engine::Ref<HealthBar> InGameData::*maxOf;
    };
    static const std::array<Upgrade, kUpgradeFamilyCount> kUpgrades;

    // A family's numbers in this run.
    struct Family {
        int level = 0;                    // permanent + this run's purchases
        int increaseLevel = 0;            // this run's purchases
        float increaseMultiplier = 0.0f;  // growth per level, copied from GameData
        float value = 0.0f;               // base + growth x level
    };
    const Family& Of(UpgradeFamily family) const {
        return _families[static_cast<std::size_t>(FamilyIndex(family))];
    }
    Family& Of(UpgradeFamily family) {
        return _families[static_cast<std::size_t>(FamilyIndex(family))];
    }
    void UpdateValue(UpgradeFamily family);
    static std::array<Family, kUpgradeFamilyCount> InitialFamilies();

    int _exp = 0;
    int _coin = 0;
    int _enemiesKilled = 0;

    std::array<Family, kUpgradeFamilyCount> _families = InitialFamilies();
    float _levelUpRequiredMultiplier = 40.0f;
    float _baseAttackSpeed = 0.3f;

    float _health = 0.0f;
    float _mana = 0.0f;
    float _healthRegenerationTimer = 0.0f;
    float _manaRegenerationTimer = 0.0f;

    bool _isDuplicate = false;
};

}  // namespace quadrant
