/*
 * Creation claims Instance and finds the record and its saver, the start step loads the record,
 * and each purchase then changes it and raises the event that saves it. Destruction saves once
 * more.
 */
#include "game/progression/DataManager.h"

#include "engine/core/Engine.h"
#include "game/core/StaticInstance.h"
#include "game/progression/GameData.h"
#include "game/progression/SaveManager.h"

namespace quadrant {

void DataManager::OnCreate() {
    GetEngine().KeepAcrossLoads(GetObject());
    _isDuplicate = !ClaimInstance(Instance, *this);
    // A duplicate leaves both references empty; the flag keeps its later start and destroy steps
    // from using them or saving.
    if (_isDuplicate)
        return;
    _data = GetObject().GetComponent<quadrant::GameData>();
    _saveManager = GetObject().GetComponent<SaveManager>();
}

void DataManager::OnStart() {
    if (_isDuplicate)
        return;
    OnDataUpdate.Subscribe(*this, [this](DataManager&) {
        if (_saveManager)
            _saveManager->OnSave();
    });
    if (_saveManager)
        _saveManager->OnLoad();
    _loaded = true;
}

void DataManager::OnDestroy() {
    if (_isDuplicate)
        return;
    // Only a record that was loaded is written back: one destroyed before its first
    // active frame holds construction values and would wipe the player's file.
    if (_loaded && _saveManager)
        _saveManager->OnSave();
    // Cleared only if it still refers to this object, so another holder is not dropped.
    if (Instance == this)
        Instance.Reset();
}

float DataManager::GetInceaseValue(float value, float multiplier, int level) {
    const float growth = static_cast<float>(level) * multiplier;
    // Value 10, multiplier 0.5 and level 3 give 11.5.
    return growth + value;
}

int DataManager::GetLevelUpRequiredAmount(int level) const {
    return UpgradePrice(level, _data->LevelUpRequiredMultiplier);
}

bool DataManager::TryLevelUpRequired(int level) {
    const int price = GetLevelUpRequiredAmount(level);
    // With a price of 54, 54 coins pay and leave 0, while 53 are refused.
    if (_data->Coin < price)
        return false;
    _data->Coin -= price;
    return true;
}

void DataManager::IncreaseLevel(UpgradeFamily family) {
    // A reference into the record, so raising it below changes the stored level itself.
    int& level = _data->Level(family);
    // The level limit is tested first because TryLevelUpRequired takes the coins; swapped, a
    // purchase at the top level would cost coins for nothing.
    if (level >= kMaxUpgradeLevel || !TryLevelUpRequired(level))
        return;
    ++level;
    // Raised after both coins and level have changed, so the save handler stores a matching pair.
    OnDataUpdate.Invoke(*this);
}

float DataManager::Value(UpgradeFamily family) const {
    return GetInceaseValue(_data->Base(family), _data->IncreaseMultiplier(family),
                           _data->Level(family));
}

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
