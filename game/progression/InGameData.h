#pragma once
// The numbers of one run: the tower's health and mana with their maximums and
// regeneration, the turrets' combat values, the experience and coins earned, and the
// levels of the fourteen upgrade families. A run starts from the permanent levels of
// GameData; during the run experience buys further levels, for this run only.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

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
    int DamageLevel() const { return _damageLevel; }
    int AttackSpeedLevel() const { return _attackSpeedLevel; }
    int AttackDistanceLevel() const { return _attackDistanceLevel; }
    int HerkulMultiplierLevel() const { return _herkulMultiplierLevel; }
    int CriticalChanceLevel() const { return _criticalChanceLevel; }
    int CriticalMultiplierLevel() const { return _criticalMultiplierLevel; }
    int HealthLevel() const { return _healthLevel; }
    int HealthRegenerationLevel() const { return _healthRegenerationLevel; }
    int ManaLevel() const { return _manaLevel; }
    int ManaRegenerationLevel() const { return _manaRegenerationLevel; }
    int ExperiencePerEnemyLevel() const { return _experiencePerEnemyLevel; }
    int ExperiencePerWaveLevel() const { return _experiencePerWaveLevel; }
    int CoinPerEnemyLevel() const { return _coinPerEnemyLevel; }
    int CoinPerWaveLevel() const { return _coinPerWaveLevel; }

    // This run's purchases per family; they set the price.
    int DamageIncreaseLevel() const { return _damageIncreaseLevel; }
    int AttackSpeedIncreaseLevel() const { return _attackSpeedIncreaseLevel; }
    int AttackDistanceIncreaseLevel() const { return _attackDistanceIncreaseLevel; }
    int HerkulMultiplierIncreaseLevel() const { return _herkulMultiplierIncreaseLevel; }
    int CriticalChanceIncreaseLevel() const { return _criticalChanceIncreaseLevel; }
    int CriticalMultiplierIncreaseLevel() const { return _criticalMultiplierIncreaseLevel; }
    int HealthIncreaseLevel() const { return _healthIncreaseLevel; }
    int HealthRegenerationIncreaseLevel() const { return _healthRegenerationIncreaseLevel; }
    int ManaIncreaseLevel() const { return _manaIncreaseLevel; }
    int ManaRegenerationIncreaseLevel() const { return _manaRegenerationIncreaseLevel; }
    int ExperiencePerEnemyIncreaseLevel() const { return _experiencePerEnemyIncreaseLevel; }
    int ExperiencePerWaveIncreaseLevel() const { return _experiencePerWaveIncreaseLevel; }
    int CoinPerEnemyIncreaseLevel() const { return _coinPerEnemyIncreaseLevel; }
    int CoinPerWaveIncreaseLevel() const { return _coinPerWaveIncreaseLevel; }

    float GetDamage() const { return _damage; }
    float GetAttackSpeedMultiplier() const { return _attackSpeedMultiplier; }
    // The attack period in seconds: 0.3 / the attack speed multiplier.
    float GetAttackSpeed() const { return _baseAttackSpeed / _attackSpeedMultiplier; }
    float GetAttackDistance() const { return _attackDistance; }
    float GetHerkulMultiplier() const { return _isHerkulMultiplier; }
    float GetCriticalChance() const { return _criticalChance; }
    float GetCriticalMultiplier() const { return _criticalMultiplier; }
    float GetHealth() const { return _health; }
    float GetTargetHealth() const { return _targetHealth; }
    float GetHealthRegeneration() const { return _healthRegeneration; }
    float GetMana() const { return _mana; }
    float GetTargetMana() const { return _targetMana; }
    float GetManaRegeneration() const { return _manaRegeneration; }
    float GetExperiencePerEnemy() const { return _experiencePerEnemy; }
    float GetExperiencePerWave() const { return _experiencePerWave; }
    float GetCoinPerEnemy() const { return _coinPerEnemy; }
    float GetCoinPerWave() const { return _coinPerWave; }

    // The in-run purchases, one per upgrade button; without the experience, nothing.
    void IncreaseDamage_Button();
    void IncreaseAttackSpeed_Button();
    void IncreaseAttackDistance_Button();
    void IncreaseHerkulMultiplier_Button();
    void IncreaseCriticalChance_Button();
    void IncreaseCriticalMultiplier_Button();
    void IncreaseHealth_Button();
    void IncreaseHealthRegeneration_Button();
    void IncreaseMana_Button();
    void IncreaseManaRegeneration_Button();
    void IncreaseExperiencePerEnemy_Button();
    void IncreaseExperiencePerWave_Button();
    void IncreaseCoinPerEnemy_Button();
    void IncreaseCoinPerWave_Button();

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
    bool Buy(int& increaseLevel, int& level);
    void Announce();
    void RegenerateHealth(float dt);
    void RegenerateMana(float dt);
    void MoveBar(const engine::Ref<HealthBar>& bar, float value) const;

    engine::Ref<DataManager> _dataManager;
    // The construction values, for a run started without the persistent data object.
    std::unique_ptr<GameData> _defaultData;

    int _exp = 0;
    int _coin = 0;
    int _enemiesKilled = 0;

    float _damageIncreaseMultiplier = 0.0f;
    float _attackSpeedIncreaseMultiplier = 0.0f;
    float _attackDistanceIncreaseMultiplier = 0.0f;
    float _isHerkulIncreaseMultiplier = 0.0f;
    float _criticalChanceIncreaseMultiplier = 0.0f;
    float _criticalMultiplierIncreaseMultiplier = 0.0f;
    float _healthIncreaseMultiplier = 0.0f;
    float _healthRegenerationIncreaseMultiplier = 0.0f;
    float _manaIncreaseMultiplier = 0.0f;
    float _manaRegenerationIncreaseMultiplier = 0.0f;
    float _experiencePerEnemyIncreaseMultiplier = 0.0f;
    float _experiencePerWaveIncreaseMultiplier = 0.0f;
    float _coinPerEnemyIncreaseMultiplier = 0.0f;
    float _coinPerWaveIncreaseMultiplier = 0.0f;
    float _levelUpRequiredMultiplier = 40.0f;
    float _baseAttackSpeed = 0.3f;

    float _damage = 0.0f;
    float _attackSpeedMultiplier = 1.0f;
    float _attackDistance = 0.0f;
    float _isHerkulMultiplier = 1.0f;
    float _criticalChance = 0.0f;
    float _criticalMultiplier = 0.0f;
    float _health = 0.0f;
    float _targetHealth = 0.0f;
    float _healthRegeneration = 0.0f;
    float _mana = 0.0f;
    float _targetMana = 0.0f;
    float _manaRegeneration = 0.0f;
    float _experiencePerEnemy = 0.0f;
    float _experiencePerWave = 0.0f;
    float _coinPerEnemy = 0.0f;
    float _coinPerWave = 0.0f;

    int _damageIncreaseLevel = 0;
    int _attackSpeedIncreaseLevel = 0;
    int _attackDistanceIncreaseLevel = 0;
    int _herkulMultiplierIncreaseLevel = 0;
    int _criticalChanceIncreaseLevel = 0;
    int _criticalMultiplierIncreaseLevel = 0;
    int _healthIncreaseLevel = 0;
    int _healthRegenerationIncreaseLevel = 0;
    float _healthRegenerationTimer = 0.0f;
    int _manaIncreaseLevel = 0;
    int _manaRegenerationIncreaseLevel = 0;
    float _manaRegenerationTimer = 0.0f;
    int _experiencePerEnemyIncreaseLevel = 0;
    int _experiencePerWaveIncreaseLevel = 0;
    int _coinPerEnemyIncreaseLevel = 0;
    int _coinPerWaveIncreaseLevel = 0;

    int _damageLevel = 0;
    int _attackSpeedLevel = 0;
    int _attackDistanceLevel = 0;
    int _herkulMultiplierLevel = 0;
    int _criticalChanceLevel = 0;
    int _criticalMultiplierLevel = 0;
    int _healthLevel = 0;
    int _healthRegenerationLevel = 0;
    int _manaLevel = 0;
    int _manaRegenerationLevel = 0;
    int _experiencePerEnemyLevel = 0;
    int _experiencePerWaveLevel = 0;
    int _coinPerEnemyLevel = 0;
    int _coinPerWaveLevel = 0;

    bool _isDuplicate = false;
};

}  // namespace quadrant
