/*
 * Converts the save record to one line of JSON text and back. ToJson wraps RecordToJson's object
 * in a root member "data"; FromJson parses the text, checks its shape and hands the inner object
 * to RecordFromJson. Both directions walk the same kLevels table, so the level names cannot drift
 * apart between writing and reading. The readers share one rule: an absent member leaves the
 * default in place, while a member of the wrong type goes through Fail and ends the whole load
 * with SaveFormatError.
 */
#include "game/progression/SaveData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace quadrant {
namespace {

// ordered_json keeps members in insertion order, which is the file's order.
using Json = nlohmann::ordered_json;
using Record = GameData::SaveObject;

// Pairs a JSON key with a pointer to the int member it stands for, so `record.*field` can read or
// write that member in a loop.
struct LevelMember {
    const char* name;
    int Record::*field;
};

// The row order is the order in which RecordToJson writes the levels, after SoundToggle. Renaming
// a key here makes existing saves fall back to the default for that level, because ReadInt then
// finds no such member.
constexpr LevelMember kLevels[] = {
    {"DamageLevel", &Record::DamageLevel},
    {"AttackSpeedLevel", &Record::AttackSpeedLevel},
    {"AttackDistanceLevel", &Record::AttackDistanceLevel},
    {"HerkulMultiplierLevel", &Record::HerkulMultiplierLevel},
    {"CriticalChanceLevel", &Record::CriticalChanceLevel},
    {"CriticalMultiplierLevel", &Record::CriticalMultiplierLevel},
    {"HealthLevel", &Record::HealthLevel},
    {"HealthRegenerationLevel", &Record::HealthRegenerationLevel},
    {"ManaLevel", &Record::ManaLevel},
    {"ManaRegenerationLevel", &Record::ManaRegenerationLevel},
    {"ExperiencePerEnemyLevel", &Record::ExperiencePerEnemyLevel},
    {"ExperiencePerWaveLevel", &Record::ExperiencePerWaveLevel},
    {"CoinPerEnemyLevel", &Record::CoinPerEnemyLevel},
    {"CoinPerWaveLevel", &Record::CoinPerWaveLevel},
};

[[noreturn]] void Fail(const std::string& member, const char* expected) {
    throw SaveFormatError("save member \"" + member + "\" is not " + expected);
}

void ReadInt(const Json& object, const char* name, int& out) {
    const auto it = object.find(name);
    if (it == object.end())
        return;
    // Only whole numbers that fit: a fraction or a huge value means a damaged file.
    if (it->is_number_unsigned()) {
        // Compared as unsigned 64-bit before the cast: with a 32-bit int, 2147483648 is one above
        // the maximum and is refused here instead of turning into a negative level.
        if (it->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(name, "an integer in range");
        }
        out = static_cast<int>(it->get<std::uint64_t>());
        return;
    }
    if (!it->is_number_integer())
        Fail(name, "an integer");
    // The JSON parser stores whole numbers without a minus sign as unsigned, so from parsed text
    // negative ones get here: -5 passes the range check and is stored as -5.
    const std::int64_t value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail(name, "an integer in range");
    }
    out = static_cast<int>(value);
}

void ReadBool(const Json& object, const char* name, bool& out) {
    const auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_boolean())
        Fail(name, "true or false");
    out = it->get<bool>();
}

void ReadCards(const Json& object, std::vector<SkillCardName>& out) {
    const auto it = object.find("ActiveSkills");
    if (it == object.end())
        return;
    if (!it->is_array())
        Fail("ActiveSkills", "a list");
    for (const Json& element : *it) {
        if (!element.is_string())
            Fail("ActiveSkills", "a list of card names");
        // A card this build does not have is dropped rather than losing the whole save.
        if (const auto name = ParseSkillCardName(element.get<std::string>()))
            out.push_back(*name);
    }
}

Json CardsToJson(const std::vector<SkillCardName>& cards) {
    Json list = Json::array();
    for (const SkillCardName card : cards)
        list.push_back(SkillCardNameText(card));
    return list;
}

Json RecordToJson(const Record& record) {
    Json object = Json::object();
    object["Coin"] = record.Coin;
    object["ActiveSkillCount"] = record.ActiveSkillCount;
    object["ActiveSkills"] = CardsToJson(record.ActiveSkills);
    object["SkillHandlers"] = record.SkillHandlers;
    object["MusicToggle"] = record.MusicToggle;
    object["SoundToggle"] = record.SoundToggle;
    for (const LevelMember& level : kLevels)
        object[level.name] = record.*level.field;
    return object;
}

Record RecordFromJson(const Json& object) {
    Record record;
    ReadInt(object, "Coin", record.Coin);
    ReadInt(object, "ActiveSkillCount", record.ActiveSkillCount);
    ReadCards(object, record.ActiveSkills);
    // SkillHandlers is never read; it only has to be a list, like the rest of the shape.
    if (const auto it = object.find("SkillHandlers"); it != object.end() && !it->is_array()) {
        Fail("SkillHandlers", "a list");
    }
    ReadBool(object, "MusicToggle", record.MusicToggle);
    ReadBool(object, "SoundToggle", record.SoundToggle);
    for (const LevelMember& level : kLevels)
        ReadInt(object, level.name, record.*level.field);
    return record;
}

}  // namespace

std::string SaveData::ToJson() const {
    Json root = Json::object();
    root["data"] = RecordToJson(data);
    return root.dump();
}

SaveData SaveData::FromJson(std::string_view text) {
    // With exceptions turned off the parser returns a discarded value for malformed text, which
    // then becomes a SaveFormatError like the other shape errors.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        throw SaveFormatError("save text is not valid JSON");
    if (!root.is_object())
        throw SaveFormatError("save text is not a JSON object");
    SaveData saveData;
    const auto it = root.find("data");
    // The text {} is accepted and gives a default record.
    if (it == root.end())
        return saveData;
    if (!it->is_object())
        Fail("data", "an object");
    saveData.data = RecordFromJson(*it);
    return saveData;
}

}  // namespace quadrant
