// The card data file: the game's own reads clean, with the two usable cards and the
// locked placeholders; a mistake in a file is named with its place and the card keeps
// its fallback (or, without a usable id, is left out).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataReader.h"
#include "engine/core/Resources.h"
#include "game/arena/AssetCheck.h"
#include "game/skills/SkillArt.h"
#include "game/skills/SkillCardSO.h"

namespace {

using namespace quadrant;

// Card JSON goes through ReadSkillCards here, and both the resulting cards and the collected
// problems are compared. One test loads the game's own file from the assets directory; the others
// parse short texts with Read. The reader carries on after a mistake, so a single pass can report
// several. Each problem starts with the name given to the DataReport, then the place and what was
// done about it, and the tests compare these strings whole: a changed wording breaks them.
SkillCards Read(const std::string& text, engine::DataReport& report) {
    const auto json = nlohmann::json::parse(text);
    return ReadSkillCards(&json, report);
}

TEST(SkillCardData, TheGameCardsReadCleanWithBothActions) {
    const engine::DataFile file =
        engine::LoadDataFile(std::filesystem::path(QUADRANT_ASSETS_DIR) / SkillCards::kDataFile);
    ASSERT_TRUE(file.json) << file.error;
    engine::DataReport report(SkillCards::kDataFile);
    const SkillCards cards = ReadSkillCards(&*file.json, report);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(report.Clean()) << report.Problems().front();
    const SkillCardRef bomb = cards.Find("ShockBomb");
    const SkillCardRef satellite = cards.Find("Satellite");
    ASSERT_TRUE(bomb && satellite);
    EXPECT_EQ(bomb->SkillCardName, SkillCardName::ShockBomb);
    EXPECT_EQ(satellite->SkillCardName, SkillCardName::Satellite);
    EXPECT_TRUE(bomb->IsActiveCard && satellite->IsActiveCard);
    // Both can be fired at the start of a run, from its full 100 mana.
    EXPECT_LE(bomb->RequiredManaAmount + satellite->RequiredManaAmount, 100.0f);
    EXPECT_EQ(bomb->SkillImage, SkillArtIcon(SkillArt::Rocket));
    EXPECT_FALSE(cards.LockedCards.empty());
    // The id exists in the data, yet the lookup must not hand out a locked card.
    EXPECT_EQ(cards.Find(cards.LockedCards.front()->Id), nullptr);  // never equippable
    EXPECT_TRUE(CheckAssets(QUADRANT_ASSETS_DIR).empty());
}

TEST(SkillCardData, MistakesAreNamedWithTheirPlace) {
    // Holds every field of a correct card except Id. Each %s in a case is replaced by it, so a
    // case spells out only its own mistake.
    const char* const good =
        R"("CardName": "A", "SkillCardName": "Satellite", "CardType": "Rare",
           "IsActiveCard": true, "RequiredManaAmount": 10, "SkillImage": "Vortex",
           "SkillLevel": 1, "SkillCardValue": 0, "CardInfo": "")";
    struct Case {
        const char* cards;
        const char* problem;
        std::size_t kept;
    };
    // The second case repeats CardType; the parser keeps the later value, so the unknown
    // "Legendary" reaches the reader. Its problem text is empty, so only the number of kept cards
    // is compared.
    const Case cases[] = {
        {R"({"Id": "A", "Manacost": 3, %s})", "cards: Cards[0].Manacost: unknown key, ignored", 1},
        {R"({"Id": "A", %s, "CardType": "Legendary"})", "", 1},
        {R"({"Id": 7, %s})", "cards: Cards[0].Id: expected a string, using \"\"", 0},
        {R"({"Id": "A", %s}, {"Id": "A", %s})",
         "cards: Cards[1].Id: \"A\" is the id of an earlier card; card left out", 1},
    };
    for (const Case& c : cases) {
        std::string list = c.cards;
        // Repeats until no marker is left, as the last case has two. It ends because the inserted
        // text contains no %s itself.
        for (std::size_t at; (at = list.find("%s")) != std::string::npos;)
            list.replace(at, 2, good);
        SCOPED_TRACE(list);
        engine::DataReport report("cards");
        const SkillCards cards = Read(R"({"Cards": [)" + list + R"(], "LockedCards": []})", report);
        EXPECT_EQ(cards.Cards.size(), c.kept);
        if (*c.problem) {
            ASSERT_FALSE(report.Clean());
            EXPECT_EQ(report.Problems().front(), c.problem);
        }
    }
}

TEST(SkillCardData, WrongValuesKeepTheirFallbacks) {
    engine::DataReport report("cards");
    const SkillCards cards = Read(R"({"Cards": [{"Id": "A", "CardName": "A",
        "SkillCardName": "Laser", "CardType": "Epic", "IsActiveCard": 1,
        "RequiredManaAmount": -5, "SkillImage": "Rocket", "SkillLevel": 0,
        "SkillCardValue": 2, "CardInfo": ""}], "LockedCards": [], "Extra": 1})",
                                  report);
    ASSERT_EQ(cards.Cards.size(), 1u);
    const SkillCardSO& card = *cards.Cards[0];
    // An unknown action name falls back to ShockBomb, while the number 1 given for IsActiveCard is
    // not taken as true.
    EXPECT_EQ(card.SkillCardName, SkillCardName::ShockBomb);
    EXPECT_FALSE(card.IsActiveCard);
    // -5 lies below the range 0 to 10000 and becomes 0; level 0 lies below 1 to 99 and becomes 1.
    EXPECT_FLOAT_EQ(card.RequiredManaAmount, 0.0f);
    EXPECT_EQ(card.SkillLevel, 1);
    // A correct value among wrong ones is kept.
    EXPECT_EQ(card.CardType, SkillCardType::Epic);
    const std::vector<std::string> expected = {
        "cards: Cards[0].SkillCardName: \"Laser\" is not one of ShockBomb, Satellite, using "
        "ShockBomb",
        "cards: Cards[0].IsActiveCard: expected true or false, using false",
        "cards: Cards[0].RequiredManaAmount: -5 is out of range [0, 10000], using 0",
        "cards: Cards[0].SkillLevel: 0 is out of range [1, 99], using 1",
        "cards: Extra: unknown key, ignored",
    };
    // Comparing the whole list also proves that the correct fields caused no report.
    EXPECT_EQ(report.Problems(), expected);
}

}  // namespace
