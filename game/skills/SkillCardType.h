#pragma once
// The rarity of a skill card. The per-rarity tables of the card views (frames, glow and
// bar colours) are indexed by this value.
#include <array>

namespace quadrant {

enum class SkillCardType { Uncommon = 0, Rare = 1, Epic = 2 };

inline constexpr int kSkillCardTypeCount = 3;

inline constexpr const char* SkillCardTypeName(SkillCardType type) {
    switch (type) {
        case SkillCardType::Uncommon:
            return "Uncommon";
        case SkillCardType::Rare:
            return "Rare";
        case SkillCardType::Epic:
            return "Epic";
    }
    return "";
}

inline constexpr std::size_t TypeIndex(SkillCardType type) {
    return static_cast<std::size_t>(type);
}

// One value per rarity.
template <class T>
using PerCardType = std::array<T, kSkillCardTypeCount>;

}  // namespace quadrant
