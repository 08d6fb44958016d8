// The save parser: any text either loads or is refused with SaveFormatError; what loads
// is within its bounds and comes back unchanged through the save text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/progression/SaveData.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quadrant::SaveData loaded;
    std::vector<std::string> corrections;
    try {
        loaded = quadrant::SaveData::FromJson(text, &corrections);
    } catch (const quadrant::SaveFormatError&) {
        return 0;
    }
    const quadrant::GameData::SaveObject& r = loaded.data;
    Check(r.Coin >= 0 && r.Coin <= quadrant::kMaxCoin);
    Check(r.ActiveSkillCount >= 0);
    for (const quadrant::GameData::Upgrade& u : quadrant::GameData::Upgrades()) {
        const int level = r.*u.savedLevel;
        Check(level >= 0 && level <= quadrant::kMaxUpgradeLevel);
    }
    std::vector<std::string> again;
    Check(quadrant::SaveData::FromJson(loaded.ToJson(), &again) == loaded);
    Check(again.empty());
    return 0;
}
