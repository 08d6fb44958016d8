/*
 * Keeps one table that ties each upgrade family to its live level, base value, growth per level
 * and saved level, and uses it to move the record into and out of its save form. GetSaveObject and
 * SetSaveObject copy coins, slots and cards by name and leave the levels to a loop over the table.
 * The header's per-family accessors and the JSON code in SaveData.cpp walk or index the same rows.
 */
#include "game/progression/GameData.h"

namespace quadrant {
namespace {

using G = GameData;
using S = GameData::SaveObject;
using F = UpgradeFamily;

// Rows hold member pointers, not values, so one constant table serves any GameData object. The
// string is the JSON member name: if it changes, files written under the former name load that
// level as 0, because the reader leaves an absent member at its default.
constexpr std::array<GameData::Upgrade, kUpgradeFamilyCount> kUpgrades = {{
    {F::Damage, "DamageLevel", &G::DamageLevel, &G::DamageBase, &G::DamageIncreaseMultiplier,
     &S::DamageLevel},
    {F::AttackSpeed, "AttackSpeedLevel", &G::AttackSpeedLevel, &G::AttackSpeedMultiplierBase,
     &G::AttackSpeedIncreaseMultiplier, &S::AttackSpeedLevel},
    {F::AttackDistance, "AttackDistanceLevel", &G::AttackDistanceLevel, &G::AttackDistanceBase,
     &G::AttackDistanceIncreaseMultiplier, &S::AttackDistanceLevel},
    {F::HerkulMultiplier, "HerkulMultiplierLevel", &G::HerkulMultiplierLevel,
     &G::IsHerkulMultiplierBase, &G::IsHerkulIncreaseMultiplier, &S::HerkulMultiplierLevel},
    {F::CriticalChance, "CriticalChanceLevel", &G::CriticalChanceLevel, &G::CriticalChanceBase,
     &G::CriticalChanceIncreaseMultiplier, &S::CriticalChanceLevel},
    {F::CriticalMultiplier, "CriticalMultiplierLevel", &G::CriticalMultiplierLevel,
     &G::CriticalMultiplierBase, &G::CriticalMultiplierIncreaseMultiplier,
     &S::CriticalMultiplierLevel},
    {F::Health, "HealthLevel", &G::HealthLevel, &G::TargetHealthBase, &G::HealthIncreaseMultiplier,
     &S::HealthLevel},
    {F::HealthRegeneration, "HealthRegenerationLevel", &G::HealthRegenerationLevel,
     &G::HealthRegenerationBase, &G::HealthRegenerationIncreaseMultiplier,
     &S::HealthRegenerationLevel},
    {F::Mana, "ManaLevel", &G::ManaLevel, &G::TargetManaBase, &G::ManaIncreaseMultiplier,
     &S::ManaLevel},
    {F::ManaRegeneration, "ManaRegenerationLevel", &G::ManaRegenerationLevel,
     &G::ManaRegenerationBase, &G::ManaRegenerationIncreaseMultiplier, &S::ManaRegenerationLevel},
    {F::ExperiencePerEnemy, "ExperiencePerEnemyLevel", &G::ExperiencePerEnemyLevel,
     &G::ExperiencePerEnemyBase, &G::ExperiencePerEnemyIncreaseMultiplier,
     &S::ExperiencePerEnemyLevel},
    {F::ExperiencePerWave, "ExperiencePerWaveLevel", &G::ExperiencePerWaveLevel,
     &G::ExperiencePerWaveBase, &G::ExperiencePerWaveIncreaseMultiplier,
     &S::ExperiencePerWaveLevel},
    {F::CoinPerEnemy, "CoinPerEnemyLevel", &G::CoinPerEnemyLevel, &G::CoinPerEnemyBase,
     &G::CoinPerEnemyIncreaseMultiplier, &S::CoinPerEnemyLevel},
    {F::CoinPerWave, "CoinPerWaveLevel", &G::CoinPerWaveLevel, &G::CoinPerWaveBase,
     &G::CoinPerWaveIncreaseMultiplier, &S::CoinPerWaveLevel},
}};

// UpgradeOf indexes the table by family without searching, so a swapped row would hand one family
// another's level and base. Running the check at compile time turns such a swap into a build
// error.
constexpr bool RowsInFamilyOrder() {
    for (int i = 0; i < kUpgradeFamilyCount; ++i) {
        if (FamilyIndex(kUpgrades[static_cast<std::size_t>(i)].family) != i)
            return false;
    }
    return true;
}
static_assert(RowsInFamilyOrder(), "a family's row sits at its own index");

}  // namespace

const std::array<GameData::Upgrade, kUpgradeFamilyCount>& GameData::Upgrades() {
    return kUpgrades;
}

GameData::SaveObject GameData::GetSaveObject() const {
    SaveObject saveObject;
    saveObject.Coin = Coin;
    saveObject.ActiveSkillCount = ActiveSkillCount;
    saveObject.ActiveSkills = ActiveSkills;
    // Each level is copied through its row's pair of pointers, so a new family needs its fields
    // and its row but no extra line here.
    for (const Upgrade& upgrade : Upgrades())
        saveObject.*upgrade.savedLevel = this->*upgrade.level;
    return saveObject;
}

// Replaces the values as given, with no range check; the limits are applied earlier, when the JSON
// is read. A default SaveObject therefore sets the slot count to 0, although a newly constructed
// GameData has 1.
void GameData::SetSaveObject(const SaveObject& saveObject) {
    Coin = saveObject.Coin;
    ActiveSkillCount = saveObject.ActiveSkillCount;
    for (const Upgrade& upgrade : Upgrades())
        this->*upgrade.level = saveObject.*upgrade.savedLevel;
    // Assigned in place: whoever holds a reference to the list sees the loaded cards.
    ActiveSkills = saveObject.ActiveSkills;
}

}  // namespace quadrant
