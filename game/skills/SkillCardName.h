#pragma once
// Which action a skill card fires in a run. The save file stores equipped cards by
// these names, so they find the same cards again after a restart.
#include <optional>
#include <string_view>

namespace quadrant {

enum class SkillCardName { ShockBomb = 0, Satellite = 1 };

inline constexpr const char* SkillCardNameText(SkillCardName name) {
    switch (name) {
        case SkillCardName::ShockBomb:
            return "ShockBomb";
        case SkillCardName::Satellite:
            return "Satellite";
    }
    return "";
}

// The card name written as `text`, or nothing for a name this game does not know.
inline constexpr std::optional<SkillCardName> ParseSkillCardName(std::string_view text) {
    for (const SkillCardName name : {SkillCardName::ShockBomb, SkillCardName::Satellite}) {
        if (text == SkillCardNameText(name))
            return name;
    }
    return std::nullopt;
}

}  // namespace quadrant
