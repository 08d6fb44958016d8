/*
 * Turns the card data file into shared, read-only cards. LoadSkillCards fetches the parsed file,
 * ReadSkillCards walks its two lists and filters cards by id, and SkillCardSO::Read fills one
 * card. Problems gather in a single report on the way, so a bad entry does not stop the rest from
 * loading.
 */
#include "game/skills/SkillCardSO.h"

#include <set>

#include "engine/core/Resources.h"
#include "game/skills/SkillArt.h"

namespace quadrant {

void SkillCardSO::Read(engine::DataReader& reader) {
    reader.Text("Id", Id);
    reader.Text("CardName", CardName);
    // Choice works on an index, so the listed names must stand in the order of the enum's values.
    // Starting from the current value keeps it when the entry is unusable.
    int action = static_cast<int>(SkillCardName);
    reader.Choice("SkillCardName", action,
                  {SkillCardNameText(quadrant::SkillCardName::ShockBomb),
                   SkillCardNameText(quadrant::SkillCardName::Satellite)});
    SkillCardName = static_cast<quadrant::SkillCardName>(action);
    int type = static_cast<int>(CardType);
    reader.Choice("CardType", type,
                  {SkillCardTypeName(SkillCardType::Uncommon),
                   SkillCardTypeName(SkillCardType::Rare), SkillCardTypeName(SkillCardType::Epic)});
    CardType = static_cast<SkillCardType>(type);
    reader.Flag("IsActiveCard", IsActiveCard);
    reader.Number("RequiredManaAmount", RequiredManaAmount, 0.0f, kMaxManaAmount);
    std::vector<const char*> arts;
    for (int i = 0; i < kSkillArtCount; ++i)
        arts.push_back(SkillArtName(static_cast<SkillArt>(i)));
    // Starts at Rocket, so a missing or unknown picture ends as icon 48, not as the member's -1.
    int art = 0;
    reader.Choice("SkillImage", art, arts);
    SkillImage = SkillArtIcon(static_cast<SkillArt>(art));
    reader.Whole("SkillLevel", SkillLevel, 1, kMaxSkillLevel);
    reader.Whole("SkillCardValue", SkillCardValue, 0, kMaxSkillCardValue);
    reader.Text("CardInfo", CardInfo);
}

// Searches only the available cards; the id of a locked card gives null.
SkillCardRef SkillCards::Find(std::string_view id) const {
    for (const SkillCardRef& card : Cards) {
        if (card->Id == id)
            return card;
    }
    return nullptr;
}

SkillCards ReadSkillCards(const nlohmann::json* file, engine::DataReport& report) {
    SkillCards cards;
    engine::DataReader root(file, "", report);
    // Shared by both lists, so a locked card cannot reuse an available card's id. Cards is read
    // first and wins such a clash.
    std::set<std::string> ids;
    const auto readList = [&](const char* key, std::vector<SkillCardRef>& out) {
        std::vector<engine::DataReader> entries = root.Entries(key);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto card = std::make_shared<SkillCardSO>();
            card->Read(entries[i]);
            entries[i].Finish();
            // Names the entry as the file counts it, from 0: the third available card is
            // "Cards[2].Id".
            const std::string where = std::string(key) + "[" + std::to_string(i) + "].Id";
            if (card->Id.empty()) {
                report.Add(where, "a card needs an id; card left out");
            } else if (!ids.insert(card->Id).second) {
                // The insert above both tests and records the id, so the first card with it is
                // kept.
                report.Add(where,
                           "\"" + card->Id + "\" is the id of an earlier card; card left out");
            } else {
                out.push_back(std::move(card));
            }
        }
    };
    readList("Cards", cards.Cards);
    readList("LockedCards", cards.LockedCards);
    return cards;
}

SkillCards LoadSkillCards(engine::Engine& e) {
    engine::DataReport report(SkillCards::kDataFile);
    engine::Resources* resources = engine::Resources::Of(e);
    // Without a Resources component there is no file and nowhere to send the report, so the result
    // is simply empty.
    const engine::DataFile* file = resources ? &resources->File(SkillCards::kDataFile) : nullptr;
    if (file && !file->json)
        report.Add("", file->error + "; no skill cards");
    SkillCards cards = ReadSkillCards(file && file->json ? &*file->json : nullptr, report);
    if (resources)
        resources->Report(report);
    return cards;
}

}  // namespace quadrant
