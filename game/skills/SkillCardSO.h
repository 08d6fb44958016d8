#pragma once
// The data asset of one skill card, and the game's card list as the data file
// "GameAssets/SkillCards.json" holds it: the available cards in display order
// ("Cards") and the placeholders shown locked after them ("LockedCards").
//
// A card is found again by its `Id`, which the save file keeps for every equipped
// card: two cards may fire the same action (`SkillCardName`) and still be told apart.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Engine.h"
#include "game/skills/SkillCardName.h"
#include "game/skills/SkillCardType.h"

namespace quadrant {

class SkillCardSO {
public:
    // The card's key in the save file; unique within the data file.
    std::string Id;
    std::string CardName;  // shown on the collection card and in its information popup
    quadrant::SkillCardName SkillCardName = quadrant::SkillCardName::ShockBomb;
    SkillCardType CardType = SkillCardType::Uncommon;
    // A usable skill with a mana cost: only such cards get a button in a run.
    bool IsActiveCard = false;
    float RequiredManaAmount = 0.0f;
    int SkillImage = -1;  // the artwork's icon number
    int SkillLevel = 1;
    int SkillCardValue = 0;  // progress toward the next level, which needs 2 x SkillLevel
    std::string CardInfo;

    // Bounds of the figures; anything outside is a slip in the data file.
    static constexpr float kMaxManaAmount = 10000.0f;
    static constexpr int kMaxSkillLevel = 99;
    static constexpr int kMaxSkillCardValue = 999;

    // Reads every member of one card's object; each one missing, mistyped or out of
    // bounds is reported and keeps its value.
    void Read(engine::DataReader& reader);
};

using SkillCardRef = std::shared_ptr<const SkillCardSO>;

struct SkillCards {
    static constexpr const char* kDataFile = "GameAssets/SkillCards.json";

    std::vector<SkillCardRef> Cards;
    std::vector<SkillCardRef> LockedCards;

    // The available card with this id, or null.
    SkillCardRef Find(std::string_view id) const;
};

// The cards of the data file's JSON (null when the file could not be read: no cards).
// A card without an id, or with an id an earlier card has, is reported and left out.
SkillCards ReadSkillCards(const nlohmann::json* file, engine::DataReport& report);

// The game's cards from the engine's resources; problems are logged as warnings, once.
SkillCards LoadSkillCards(engine::Engine& e);

}  // namespace quadrant
