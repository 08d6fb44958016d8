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

    // Base value + increase multiplier x level of each family, in single precision.
    float GetDamage() const;
    float GetAttackSpeed() const;
    float GetAttackDistance() const;
    float GetHerkulMultiplier() const;
    float GetCriticalChange() const;
    float GetCriticalMultiplier() const;
    float GetHealth() const;
    float GetHealthRegeneration() const;
    float GetMana() const;
    float GetManaRegeneration() const;
    float GetExpPerEnemy() const;
    float GetExpPerWave() const;
    float GetCoinPerEnemy() const;
    float GetCoinPerWave() const;

    // Each pays the price of the family's current level, raises it by one and raises
    // OnDataUpdate; without enough coins nothing happens.
    void IncreaseDamageLevel();
    void IncreaseAttackSpeedLevel();
    void IncreaseAttackDistanceLevel();
    void IncreaseHerkulMultiplierLevel();
    void IncreaseCriticalChanceLevel();
    void IncreaseCriticalMultiplierLevel();
    void IncreaseHealthLevel();
    void IncreaseHealthRegenerationLevel();
    void IncreaseManaLevel();
    void IncreaseManaRegenerationLevel();
    void IncreaseExperiencePerEnemyLevel();
    void IncreaseExperiencePerWaveLevel();
    void IncreaseCoinPerEnemyLevel();
    void IncreaseCoinPerWaveLevel();

    // The coin price of going from `level` to `level` + 1: floor(1.35^level x the
    // price factor), with a single-precision power (40, 54, 72, 98, 132, 179, ...).
    // Prices beyond the int range read as the largest int.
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
    void IncreaseLevel(int quadrant::GameData::*level);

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
