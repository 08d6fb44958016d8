// The upgrading bot's shopping between runs: the plan it makes from a record (cards,
// the second slot, the best permanent level per coin), the same plan carried out
// through the live main menu, and a short campaign that keeps what each run earned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/MenuPlanner.h"
#include "game/autoplay/Simulator.h"
#include "game/core/Loader.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/UpgradeFamily.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace quadrant;
using Kind = MenuPurchase::Kind;

const std::vector<std::string> kCards = {"ShockBomb", "Satellite"};

// A record with both slots filled, so only levels are left to plan.
struct LevelCase {
    const char* name;
    int coins;
    std::vector<std::pair<UpgradeFamily, int>> levels;
    Kind kind;
    UpgradeFamily family;  // for BuyLevel
};

void SetEveryLevel(GameData& g, int level) {
    for (const auto& u : GameData::Upgrades())
        g.*u.level = level;
}

TEST(MenuPlanner, BuysTheBestLevelPerCoinOrSavesUpForIt) {
    using F = UpgradeFamily;
    const std::vector<LevelCase> cases = {
        {"a fresh record buys damage, the most valued at the same price",
         40,
         {},
         Kind::BuyLevel,
         F::Damage},
        {"one coin short of every level buys nothing", 39, {}, Kind::None, F::Damage},
        {"damage at 54 is worth less per coin than rate of fire at 40",
         54,
         {{F::Damage, 1}},
         Kind::BuyLevel,
         F::AttackSpeed},
        {"damage at its top level is passed over",
         1000000,
         {{F::Damage, kMaxUpgradeLevel}},
         Kind::BuyLevel,
         F::AttackSpeed},
        // Health regeneration and experience per wave are valued alike; at one price
        // the one listed first wins, and it stays so however the coins stand.
        {"a tie goes to the family valued first",
         40,
         {{F::Damage, 9}, {F::AttackSpeed, 9}, {F::CoinPerWave, 9}, {F::Health, 9}},
         Kind::BuyLevel,
         F::HealthRegeneration},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameData g;
        g.ActiveSkillCount = 2;
        g.ActiveSkills = kCards;
        g.Coin = c.coins;
        for (const auto& [family, level] : c.levels)
            g.Level(family) = level;
        const MenuPurchase plan = PlanMenuPurchase(g, kCards);
        EXPECT_EQ(plan.kind, c.kind);
        if (c.kind == Kind::BuyLevel) {
            EXPECT_EQ(plan.family, c.family);
        }
    }
}

TEST(MenuPlanner, KeepsItsCoinsForTheBestLevelRatherThanALesserOneItCouldPay) {
    GameData g;
    g.ActiveSkillCount = 2;
    g.ActiveSkills = kCards;
    SetEveryLevel(g, 5);            // 179 coins a level
    g.CriticalMultiplierLevel = 0;  // 40 coins, but worth the least per coin
    g.Coin = 178;
    EXPECT_EQ(PlanMenuPurchase(g, kCards).kind, Kind::None);
    g.Coin = 179;
    const MenuPurchase plan = PlanMenuPurchase(g, kCards);
    EXPECT_EQ(plan.kind, Kind::BuyLevel);
    EXPECT_EQ(plan.family, UpgradeFamily::Damage);
}

TEST(MenuPlanner, NeverBuysThePerKillIncomes) {
    GameData g;
    g.ActiveSkillCount = 2;
    g.ActiveSkills = kCards;
    SetEveryLevel(g, kMaxUpgradeLevel);
    g.ExperiencePerEnemyLevel = 0;
    g.CoinPerEnemyLevel = 0;
    g.Coin = 1000000;
    EXPECT_EQ(PlanMenuPurchase(g, kCards).kind, Kind::None);
    EXPECT_EQ(PermanentLevelValue(UpgradeFamily::CoinPerEnemy), 0.0f);
    EXPECT_EQ(PermanentLevelValue(UpgradeFamily::ExperiencePerEnemy), 0.0f);
}

TEST(MenuPlanner, FillsAFreeSlotThenBuysTheSecondSlotBeforeAnyLevel) {
    GameData g;
    g.Coin = 300;
    MenuPurchase plan = PlanMenuPurchase(g, kCards);
    EXPECT_EQ(plan.kind, Kind::Equip);
    EXPECT_EQ(plan.card, "ShockBomb");

    g.ActiveSkills = {"ShockBomb"};
    EXPECT_EQ(PlanMenuPurchase(g, kCards).kind, Kind::BuySlot) << "300 coins pay the slot";
    g.Coin = 299;
    EXPECT_EQ(PlanMenuPurchase(g, kCards).kind, Kind::BuyLevel)
        << "299 coins go to a level instead";

    g.ActiveSkillCount = 2;
    plan = PlanMenuPurchase(g, kCards);
    EXPECT_EQ(plan.kind, Kind::Equip);
    EXPECT_EQ(plan.card, "Satellite") << "the card not yet equipped";

    g.ActiveSkills = {"ShockBomb", "Satellite"};
    g.Coin = 100000;
    EXPECT_NE(PlanMenuPurchase(g, kCards).kind, Kind::BuySlot) << "two slots are the most";
}

TEST(MenuPlanner, AFreeSlotWithEveryCardEquippedIsLeftFree) {
    GameData g;
    g.ActiveSkillCount = 2;
    g.ActiveSkills = {"ShockBomb"};
    g.Coin = 39;
    EXPECT_EQ(PlanMenuPurchase(g, {"ShockBomb"}).kind, Kind::None);
}

// The real game in memory, from the main menu, with the bot at the controls.
class MenuShopping : public ::testing::Test {
protected:
    void SetUp() override { Loader::Reset(); }
    void TearDown() override {
        game.reset();
        Loader::Reset();
    }

    // Opens the menu on a record with `coins`, one slot and the shock bomb equipped,
    // and lets the bot shop until the run's scene is up.
    void ShopFrom(int coins, std::vector<std::string> equipped, int slots) {
        game = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 3, .logToConsole = false, .captureLog = true});
        SetupGame(*game);
        game->Prefs().SetInt("policy", 1);
        game->Prefs().SetInt("IsTutorialComplited", 1);
        game->Scenes().LoadNow(0);
        game->Step(kStep);
        ASSERT_NE(DataManager::Instance.Get(), nullptr);
        GameData& g = Record();
        g.Coin = coins;
        g.ActiveSkillCount = slots;
        g.ActiveSkills = std::move(equipped);
        Autoplayer bot(BotStrategy::MatchAndUpgrade);
        for (int frame = 0; frame < 60 * 60 && Scene() != "GameScene"; ++frame) {
            std::vector<engine::PointerEvent> pointers;
            bot.Play(*game, pointers);
            game->Step(kStep, pointers);
        }
        ASSERT_EQ(Scene(), "GameScene") << "the bot starts the run once it is done shopping";
    }
    GameData& Record() { return DataManager::Instance->GameData(); }
    std::string Scene() const { return game->Scenes().ActiveScene().name; }
    int Levels() {
        int levels = 0;
        for (const auto& u : GameData::Upgrades())
            levels += Record().*u.level;
        return levels;
    }

    static constexpr float kStep = 1.0f / 60.0f;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(MenuShopping, At299CoinsTheSlotStaysUnboughtAndTheCoinsBuyLevels) {
    ShopFrom(299, {"ShockBomb"}, 1);
    EXPECT_EQ(Record().ActiveSkillCount, 1);
    EXPECT_EQ(Record().ActiveSkills, std::vector<std::string>{"ShockBomb"});
    EXPECT_GT(Levels(), 0);
    EXPECT_EQ(PlanMenuPurchase(Record(), kCards).kind, Kind::None)
        << "the bot played only once its plan had nothing left to buy";
}

TEST_F(MenuShopping, At300CoinsTheSlotIsBoughtAndTheSecondCardEquipped) {
    ShopFrom(300, {"ShockBomb"}, 1);
    EXPECT_EQ(Record().ActiveSkillCount, 2);
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_EQ(Levels(), 0);
    EXPECT_EQ(Record().ActiveSkills, (std::vector<std::string>{"ShockBomb", "Satellite"}));
}

TEST_F(MenuShopping, BothSlotsFreeGetBothCardsInTheCollectionsOrder) {
    ShopFrom(0, {}, 2);
    EXPECT_EQ(Record().ActiveSkills, (std::vector<std::string>{"ShockBomb", "Satellite"}));
    EXPECT_EQ(Record().ActiveSkillCount, 2);
}

// Three short runs of one player: what one run earns is spent before the next one, and
// the levels bought stay bought.
TEST(Campaign, CoinsAndLevelsCarryOverFromRunToRun) {
    Loader::Reset();
    CampaignOptions options;
    options.runs = 3;
    options.waveCap = 3;
    const std::vector<CampaignRun> runs = SimulateCampaign(options);
    Loader::Reset();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].spent, 0);
    EXPECT_EQ(runs[0].levels, 0);
    EXPECT_EQ(runs[0].skills, 1) << "the first card is equipped before the first run";
    int earned = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_TRUE(runs[i].capped);
        EXPECT_EQ(runs[i].wave, 3);
        EXPECT_GE(runs[i].coins, 40) << "three waves pay at least one level";
        earned += runs[i].coins;
        EXPECT_EQ(runs[i].earned, earned);
        if (i == 0)
            continue;
        // Only coins earned before may be spent, and each visit buys at least a level.
        EXPECT_LE(runs[i].spent, runs[i - 1].earned);
        EXPECT_GT(runs[i].spent, runs[i - 1].spent);
        EXPECT_GT(runs[i].levels, runs[i - 1].levels);
        // The bot leaves less than the price of a level of value unspent; the first
        // levels of every family cost 40.
        EXPECT_LT(runs[i - 1].earned - runs[i].spent, 40 * 1.35 * 1.35);
    }
}

}  // namespace
