/*
 * Converts between the live record and its saved form in both directions. One table pairs the
 * integer fields and drives both copies, so saving and loading cannot drift apart; the card list
 * is copied separately.
 */
#include "game/progression/GameData.h"

namespace quadrant {
namespace {

// The integer fields shared by the record and its saved form.
struct SavedInt {
    // Member pointers rather than addresses, so one table works for any pair of objects.
    int GameData::*record;
    int GameData::SaveObject::*saved;
};

// A new saved integer needs a field in both types and a row here. Without the row it is neither
// saved nor loaded, and nothing fails to compile.
constexpr SavedInt kSavedInts[] = {
    {&GameData::Coin, &GameData::SaveObject::Coin},
    {&GameData::ActiveSkillCount, &GameData::SaveObject::ActiveSkillCount},
    {&GameData::DamageLevel, &GameData::SaveObject::DamageLevel},
    {&GameData::AttackSpeedLevel, &GameData::SaveObject::AttackSpeedLevel},
    {&GameData::AttackDistanceLevel, &GameData::SaveObject::AttackDistanceLevel},
    {&GameData::HerkulMultiplierLevel, &GameData::SaveObject::HerkulMultiplierLevel},
    {&GameData::CriticalChanceLevel, &GameData::SaveObject::CriticalChanceLevel},
    {&GameData::CriticalMultiplierLevel, &GameData::SaveObject::CriticalMultiplierLevel},
    {&GameData::HealthLevel, &GameData::SaveObject::HealthLevel},
    {&GameData::HealthRegenerationLevel, &GameData::SaveObject::HealthRegenerationLevel},
    {&GameData::ManaLevel, &GameData::SaveObject::ManaLevel},
    {&GameData::ManaRegenerationLevel, &GameData::SaveObject::ManaRegenerationLevel},
    {&GameData::ExperiencePerEnemyLevel, &GameData::SaveObject::ExperiencePerEnemyLevel},
    {&GameData::ExperiencePerWaveLevel, &GameData::SaveObject::ExperiencePerWaveLevel},
    {&GameData::CoinPerEnemyLevel, &GameData::SaveObject::CoinPerEnemyLevel},
    {&GameData::CoinPerWaveLevel, &GameData::SaveObject::CoinPerWaveLevel},
};

}  // namespace

// Starts from a fresh SaveObject, so members outside the table and the card list keep their empty
// values.
GameData::SaveObject GameData::GetSaveObject() const {
    SaveObject saveObject;
    for (const SavedInt& field : kSavedInts)
        saveObject.*field.saved = this->*field.record;
    saveObject.ActiveSkills = ActiveSkills;
    return saveObject;
}

// Overwrites all paired fields, so a value missing from the file arrives as 0, even for
// ActiveSkillCount, which starts at 1.
void GameData::SetSaveObject(const SaveObject& saveObject) {
    for (const SavedInt& field : kSavedInts)
        this->*field.record = saveObject.*field.saved;
    // Assigned in place: whoever holds a reference to the list sees the loaded cards.
    ActiveSkills = saveObject.ActiveSkills;
}

}  // namespace quadrant
