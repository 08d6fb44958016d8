#pragma once
// Owns the player's lasting record: sells permanent upgrade levels for coins, gives
// each family's current value, announces every purchase and has the record saved.
//
// It lives with GameData and SaveManager on one object named "DataManager" that
// survives every scene change. The first such object becomes Instance; one created
// later (a scene that holds another "DataManager") destroys itself at creation and
// neither loads nor saves, so the record is never duplicated or overwritten.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/UpgradeFamily.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace quadrant {

class GameData;
class SaveManager;

class DataManager : public engine::Component {
public:
    inline static engine::Ref<DataManager> Instance;

    // Raised after every permanent purchase, with this data manager as sender. The
    // data manager's own save handler is the first listener.
    engine::Event<DataManager&> OnDataUpdate;

    // The record on the same object.
    quadrant::GameData& GameData() const { return *_data; }

    // Base value + increase multiplier x level of the family, in single precision.
    float Value(UpgradeFamily family) const;
    float GetDamage() const { return Value(UpgradeFamily::Damage); }
    float GetAttackSpeed() const { return Value(UpgradeFamily::AttackSpeed); }
    float GetAttackDistance() const { return Value(UpgradeFamily::AttackDistance); }
    float GetHerkulMultiplier() const { return Value(UpgradeFamily::HerkulMultiplier); }
    float GetCriticalChange() const { return Value(UpgradeFamily::CriticalChance); }
    float GetCriticalMultiplier() const { return Value(UpgradeFamily::CriticalMultiplier); }
    float GetHealth() const { return Value(UpgradeFamily::Health); }
    float GetHealthRegeneration() const { return Value(UpgradeFamily::HealthRegeneration); }
    float GetMana() const { return Value(UpgradeFamily::Mana); }
    float GetManaRegeneration() const { return Value(UpgradeFamily::ManaRegeneration); }
    float GetExpPerEnemy() const { return Value(UpgradeFamily::ExperiencePerEnemy); }
    float GetExpPerWave() const { return Value(UpgradeFamily::ExperiencePerWave); }
    float GetCoinPerEnemy() const { return Value(UpgradeFamily::CoinPerEnemy); }
    float GetCoinPerWave() const { return Value(UpgradeFamily::CoinPerWave); }

    // Pays the price of the family's current level, raises it by one and raises
    // OnDataUpdate; without enough coins, or at the top level, nothing happens.
    void IncreaseLevel(UpgradeFamily family);
    void IncreaseDamageLevel() { IncreaseLevel(UpgradeFamily::Damage); }
    void IncreaseAttackSpeedLevel() { IncreaseLevel(UpgradeFamily::AttackSpeed); }
    void IncreaseAttackDistanceLevel() { IncreaseLevel(UpgradeFamily::AttackDistance); }
    void IncreaseHerkulMultiplierLevel() { IncreaseLevel(UpgradeFamily::HerkulMultiplier); }
    void IncreaseCriticalChanceLevel() { IncreaseLevel(UpgradeFamily::CriticalChance); }
    void IncreaseCriticalMultiplierLevel() { IncreaseLevel(UpgradeFamily::CriticalMultiplier); }
    void IncreaseHealthLevel() { IncreaseLevel(UpgradeFamily::Health); }
    void IncreaseHealthRegenerationLevel() { IncreaseLevel(UpgradeFamily::HealthRegeneration); }
    void IncreaseManaLevel() { IncreaseLevel(UpgradeFamily::Mana); }
    void IncreaseManaRegenerationLevel() { IncreaseLevel(UpgradeFamily::ManaRegeneration); }
    void IncreaseExperiencePerEnemyLevel() { IncreaseLevel(UpgradeFamily::ExperiencePerEnemy); }
    void IncreaseExperiencePerWaveLevel() { IncreaseLevel(UpgradeFamily::ExperiencePerWave); }
    void IncreaseCoinPerEnemyLevel() { IncreaseLevel(UpgradeFamily::CoinPerEnemy); }
    void IncreaseCoinPerWaveLevel() { IncreaseLevel(UpgradeFamily::CoinPerWave); }

    // The coin price of going from `level` to `level` + 1: floor(1.35^level x the
    // price factor), with a single-precision power (40, 54, 72, 98, 132, 179, ...).
    // Prices beyond the int range read as the largest int; a price is never negative.
    int GetLevelUpRequiredAmount(int level) const;
    // Takes the price of `level` from the coins if they cover it (exactly the price
    // is enough); false and no change otherwise.
    bool TryLevelUpRequired(int level);
    // level x multiplier + value, the product first, in single precision.
    static float GetInceaseValue(float value, float multiplier, int level);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<quadrant::GameData> _data;
    engine::Ref<SaveManager> _saveManager;
    bool _isDuplicate = false;
    bool _loaded = false;
};

// Builds the persistent object "DataManager" with its DataManager, GameData and
// SaveManager. Call it from the main-menu scene before the objects that read the
// record when they first become active: the record is loaded in the data manager's
// first-active step, and those steps run in creation order.
engine::Object& CreateDataManagerObject(engine::Engine& engine);

}  // namespace quadrant
