#pragma once
// The outer record of the save file and its text: one compact line of JSON,
// {"data":{...}} with the inner record's twenty members in declaration order.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/GameData.h"

namespace quadrant {

// A save text that is not JSON of the save record's shape.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SaveData {
    GameData::SaveObject data;

    // The save text: no spaces, no line breaks, members in record order.
    std::string ToJson() const;
    // Members missing from the text keep their empty values; unknown members and
    // card names this game does not know are skipped. Coins and levels outside their
    // bounds (below 0, above kMaxCoin or kMaxUpgradeLevel) are held at the nearer
    // bound, one line each in `corrections`. Throws SaveFormatError when the text is
    // not JSON or a member has the wrong type.
    static SaveData FromJson(std::string_view text,
                             std::vector<std::string>* corrections = nullptr);

    bool operator==(const SaveData&) const = default;
};

}  // namespace quadrant
