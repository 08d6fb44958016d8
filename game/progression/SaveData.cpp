#include "game/progression/SaveData.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace quadrant {
namespace {

// ordered_json keeps members in insertion order, which is the file's order.
using Json = nlohmann::ordered_json;
using Record = GameData::SaveObject;

[[noreturn]] void Fail(const std::string& member, const char* expected) {
    throw SaveFormatError("save member \"" + member + "\" is not " + expected);
}

// A whole number within [low, high]. A value outside is held at the nearer end and
// noted, so one bad member does not cost the rest of the record; anything but a whole
// number means a damaged file.
void ReadInt(const Json& object, const char* name, int& out, int low, int high,
             std::vector<std::string>* corrections) {
    const auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_number_integer())
        Fail(name, "an integer");
    const bool below =
        !it->is_number_unsigned() && it->get<std::int64_t>() < static_cast<std::int64_t>(low);
    const bool above = it->is_number_unsigned()
                           ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                           : it->get<std::int64_t>() > static_cast<std::int64_t>(high);
    if (!below && !above) {
        out = static_cast<int>(it->get<std::int64_t>());
        return;
    }
    out = below ? low : high;
    if (corrections) {
        corrections->push_back("member \"" + std::string(name) + "\" is " + it->dump() +
                               (below ? ", below " : ", above ") + std::to_string(out) +
                               "; using " + std::to_string(out));
    }
}

void ReadBool(const Json& object, const char* name, bool& out) {
    const auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_boolean())
        Fail(name, "true or false");
    out = it->get<bool>();
}

// The equipped cards by card id. Ids this build has no card for stay in the list (a
// later build may have them) and are skipped by the skill code. Files from before the
// cards had ids hold the cards' action names, which are the ids of the two cards that
// fire them, so they load the same cards.
void ReadCards(const Json& object, std::vector<std::string>& out) {
    const auto it = object.find("ActiveSkills");
    if (it == object.end())
        return;
    if (!it->is_array())
        Fail("ActiveSkills", "a list");
    for (const Json& element : *it) {
        if (!element.is_string())
            Fail("ActiveSkills", "a list of card ids");
        out.push_back(element.get<std::string>());
    }
}

Json CardsToJson(const std::vector<std::string>& cards) {
    Json list = Json::array();
    for (const std::string& card : cards)
        list.push_back(card);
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
    for (const GameData::Upgrade& upgrade : GameData::Upgrades())
        object[upgrade.levelKey] = record.*upgrade.savedLevel;
    return object;
}

Record RecordFromJson(const Json& object, std::vector<std::string>* corrections) {
    Record record;
    ReadInt(object, "Coin", record.Coin, 0, kMaxCoin, corrections);
    ReadInt(object, "ActiveSkillCount", record.ActiveSkillCount, 0, INT_MAX, corrections);
    ReadCards(object, record.ActiveSkills);
    // SkillHandlers is never read; it only has to be a list, like the rest of the shape.
    if (const auto it = object.find("SkillHandlers"); it != object.end() && !it->is_array()) {
        Fail("SkillHandlers", "a list");
    }
    ReadBool(object, "MusicToggle", record.MusicToggle);
    ReadBool(object, "SoundToggle", record.SoundToggle);
    for (const GameData::Upgrade& upgrade : GameData::Upgrades()) {
        ReadInt(object, upgrade.levelKey, record.*upgrade.savedLevel, 0, kMaxUpgradeLevel,
                corrections);
    }
    return record;
}

}  // namespace

std::string SaveData::ToJson() const {
    Json root = Json::object();
    root["data"] = RecordToJson(data);
    return root.dump();
}

SaveData SaveData::FromJson(std::string_view text, std::vector<std::string>* corrections) {
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        throw SaveFormatError("save text is not valid JSON");
    if (!root.is_object())
        throw SaveFormatError("save text is not a JSON object");
    SaveData saveData;
    const auto it = root.find("data");
    if (it == root.end())
        return saveData;
    if (!it->is_object())
        Fail("data", "an object");
    saveData.data = RecordFromJson(*it, corrections);
    return saveData;
}

}  // namespace quadrant
