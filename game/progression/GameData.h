#pragma once
// The player's lasting record: coins, skill slots, equipped cards and the levels of
// the fourteen upgrade families, with each family's base value and growth per level.
// It lives on the persistent "DataManager" object; only the coins, the slots, the
// equipped cards and the levels go into the save file.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/UpgradeFamily.h"

namespace quadrant {

class GameData : public engine::Component {
public:
    // The inner record of the save file. Every field starts at its empty value
    // (0, false, empty list): a member missing from the file reads so.
    struct SaveObject {
        int Coin = 0;
        int ActiveSkillCount = 0;
        std::vector<std::string> ActiveSkills;
        // Kept so the file keeps its members; never filled and never read.
        std::vector<std::string> SkillHandlers;
        bool MusicToggle = false;
        bool SoundToggle = false;
        int DamageLevel = 0;
        int AttackSpeedLevel = 0;
        int AttackDistanceLevel = 0;
        int HerkulMultiplierLevel = 0;
        int CriticalChanceLevel = 0;
        int CriticalMultiplierLevel = 0;
        int HealthLevel = 0;
        int HealthRegenerationLevel = 0;
        int ManaLevel = 0;
        int ManaRegenerationLevel = 0;
        int ExperiencePerEnemyLevel = 0;
        int ExperiencePerWaveLevel = 0;
        int CoinPerEnemyLevel = 0;
        int CoinPerWaveLevel = 0;

        bool operator==(const SaveObject&) const = default;
    };

    int Coin = 0;
    int ActiveSkillCount = 1;
    // The equipped cards, by card id (SkillCardSO::Id); the skill collection and the
    // in-run skill bar work on this very list and find the card assets by id.
    std::vector<std::string> ActiveSkills;

    int DamageLevel = 0;
    int AttackSpeedLevel = 0;
    int AttackDistanceLevel = 0;
    int HerkulMultiplierLevel = 0;
    int CriticalChanceLevel = 0;
    int CriticalMultiplierLevel = 0;
    int HealthLevel = 0;
    int HealthRegenerationLevel = 0;
    int ManaLevel = 0;
    int ManaRegenerationLevel = 0;
    int ExperiencePerEnemyLevel = 0;
    int ExperiencePerWaveLevel = 0;
    int CoinPerEnemyLevel = 0;
    int CoinPerWaveLevel = 0;

    // Fixed at construction; readable by all.
    const float DamageBase = 2.0f;
    const float AttackSpeedMultiplierBase = 0.6f;
    const float AttackDistanceBase = 8.0f;
    const float IsHerkulMultiplierBase = 1.05f;
    const float CriticalChanceBase = 1.0f;
    const float CriticalMultiplierBase = 1.5f;
    const float TargetHealthBase = 100.0f;
    const float HealthRegenerationBase = 1.0f;
    const float TargetManaBase = 100.0f;
    const float ManaRegenerationBase = 1.0f;
    const float ExperiencePerEnemyBase = 1.0f;
    const float ExperiencePerWaveBase = 2.0f;
    const float CoinPerEnemyBase = 1.0f;
    const float CoinPerWaveBase = 2.0f;

    // Growth per level; a scene may tune these.
    float DamageIncreaseMultiplier = 4.0f;
    float AttackSpeedIncreaseMultiplier = 0.09f;
    float AttackDistanceIncreaseMultiplier = 0.1f;
    float IsHerkulIncreaseMultiplier = 0.05f;
    float CriticalChanceIncreaseMultiplier = 1.0f;
    float CriticalMultiplierIncreaseMultiplier = 0.1f;
    float HealthIncreaseMultiplier = 10.0f;
    float HealthRegenerationIncreaseMultiplier = 0.05f;
    float ManaIncreaseMultiplier = 10.0f;
    float ManaRegenerationIncreaseMultiplier = 0.05f;
    float ExperiencePerEnemyIncreaseMultiplier = 0.02f;
    float ExperiencePerWaveIncreaseMultiplier = 4.0f;
    float CoinPerEnemyIncreaseMultiplier = 0.02f;
    float CoinPerWaveIncreaseMultiplier = 4.0f;

    // The price factor of a level.
    float LevelUpRequiredMultiplier = 40.0f;

    // One row per upgrade family: where its level, base value and growth per level are,
    // and its level's member in the save file.
    struct Upgrade {
        UpgradeFamily family;
        const char* levelKey;  // the save file's member, e.g. "DamageLevel"
        int GameData::*level;
        const float GameData::*base;
        float GameData::*increaseMultiplier;
        int SaveObject::*savedLevel;
    };
    static const std::array<Upgrade, kUpgradeFamilyCount>& Upgrades();
    static const Upgrade& UpgradeOf(UpgradeFamily family) {
        return Upgrades()[static_cast<std::size_t>(FamilyIndex(family))];
    }

    int& Level(UpgradeFamily family) { return this->*UpgradeOf(family).level; }
    int Level(UpgradeFamily family) const { return this->*UpgradeOf(family).level; }
    float Base(UpgradeFamily family) const { return this->*UpgradeOf(family).base; }
    float IncreaseMultiplier(UpgradeFamily family) const {
        return this->*UpgradeOf(family).increaseMultiplier;
    }

    // The saved part of the record; the three unused members stay empty.
    SaveObject GetSaveObject() const;
    // Takes the saved part back; the three unused members are ignored.
    void SetSaveObject(const SaveObject& saveObject);
};

}  // namespace quadrant
