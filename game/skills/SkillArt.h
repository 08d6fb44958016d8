#pragma once
// The pictures of the skill cards, painted by the game like its other icons: each
// card's artwork, a frame per rarity and the level star. They take icon numbers after
// the game's own icons (GameIcons.h) and draw by number in images and "<sprite=N>".
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/skills/SkillCardType.h"

namespace quadrant {

// A card's artwork, named so in the card data ("SkillImage").
enum class SkillArt { Rocket = 0, Satellite, Shield, Lightning, Vortex };
inline constexpr int kSkillArtCount = 5;

const char* SkillArtName(SkillArt art);
std::optional<SkillArt> ParseSkillArt(std::string_view name);

// The first icon number of the skill pictures, well clear of the game's own icons.
inline constexpr int kSkillIconBase = 48;

constexpr int SkillArtIcon(SkillArt art) {
    return kSkillIconBase + static_cast<int>(art);
}
// The frame of a card of this rarity: a white outline with the rarity's ornaments,
// tinted by the view.
constexpr int SkillFrameIcon(SkillCardType type) {
    return kSkillIconBase + kSkillArtCount + static_cast<int>(type);
}
// A gold star: one per card level.
inline constexpr int kSkillStarIcon = kSkillIconBase + kSkillArtCount + kSkillCardTypeCount;
inline constexpr int kSkillIconEnd = kSkillStarIcon + 1;

// The frame icons by rarity, as the card views take them.
PerCardType<int> DefaultSkillFrames();

// Registers the painters of the skill pictures in the engine's icon set.
void RegisterSkillArt(engine::Engine& e);

}  // namespace quadrant
