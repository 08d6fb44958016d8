#include "game/autoplay/MenuPlanner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiPress.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/skills/SkillCardSO.h"
#include "game/skills/SkillEquipController.h"

namespace quadrant {

namespace {

struct LevelValue {
    UpgradeFamily family;
    float value;
};

// Damage and rate of fire win every later wave; health and its regeneration carry the
// tower through the bosses; coins per wave pay for the next visits' levels. The
// per-kill incomes grow by 0.02 a level and round back to 1 below level 25, so a level
// of them buys nothing a player would notice.
constexpr LevelValue kLevelValues[] = {
    {UpgradeFamily::Damage, 1.00f},
    {UpgradeFamily::AttackSpeed, 0.90f},
    {UpgradeFamily::CoinPerWave, 0.80f},
    {UpgradeFamily::Health, 0.60f},
    {UpgradeFamily::HealthRegeneration, 0.50f},
    {UpgradeFamily::ExperiencePerWave, 0.50f},
    {UpgradeFamily::HerkulMultiplier, 0.40f},
    {UpgradeFamily::ManaRegeneration, 0.30f},
    {UpgradeFamily::Mana, 0.25f},
    {UpgradeFamily::AttackDistance, 0.20f},
    {UpgradeFamily::CriticalChance, 0.20f},
    {UpgradeFamily::CriticalMultiplier, 0.15f},
};

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool CanPress(engine::Engine& e, const std::string& name) {
    return engine::FindPressPoint(e, name).ok;
}

// The control itself when it can be pressed now, else the toggle of its page.
std::string OnPage(engine::Engine& e, const std::string& control, const char* pageToggle) {
    return CanPress(e, control) ? control : std::string(pageToggle);
}

std::string FamilyButton(UpgradeFamily family) {
    // "DamageLevel" -> "DamageButton": the menu names each button after its family.
    std::string key = GameData::UpgradeOf(family).levelKey;
    key.resize(key.size() - std::string("Level").size());
    return key + "Button";
}

}  // namespace

float PermanentLevelValue(UpgradeFamily family) {
    for (const LevelValue& v : kLevelValues) {
        if (v.family == family)
            return v.value;
    }
    return 0.0f;
}

MenuPurchase PlanMenuPurchase(const GameData& record, const std::vector<std::string>& cards) {
    MenuPurchase out;
    // A free slot takes the first card of the collection not yet equipped.
    if (static_cast<int>(record.ActiveSkills.size()) < record.ActiveSkillCount) {
        for (const std::string& id : cards) {
            if (!Has(record.ActiveSkills, id)) {
                out.kind = MenuPurchase::Kind::Equip;
                out.card = id;
                return out;
            }
        }
    }
    // The second slot as soon as the coins cover it: a second card fights every run.
    if (record.ActiveSkillCount < SkillEquipController::kMaxBoughtSlots &&
        record.Coin >= record.ActiveSkillCount * SkillEquipController::kSlotPrice) {
        out.kind = MenuPurchase::Kind::BuySlot;
        return out;
    }
    const LevelValue* best = nullptr;
    float bestScore = 0.0f;
    int bestPrice = 0;
    for (const LevelValue& v : kLevelValues) {
        const int level = record.Level(v.family);
        if (level >= kMaxUpgradeLevel)
            continue;
        const int price = UpgradePrice(level, record.LevelUpRequiredMultiplier);
        const float score = v.value / static_cast<float>(std::max(price, 1));
        if (!best || score > bestScore) {
            best = &v;
            bestScore = score;
            bestPrice = price;
        }
    }
    // Saves up for the best-valued level rather than spending on a lesser one.
    if (best && record.Coin >= bestPrice) {
        out.kind = MenuPurchase::Kind::BuyLevel;
        out.family = best->family;
    }
    return out;
}

std::string NextMenuPress(engine::Engine& e, bool shop) {
    const DataManager* data = DataManager::Instance.Get();
    if (!data)
        return {};
    MenuPurchase next;
    if (shop) {
        // The skill page's controller wakes with its page; until then the cards come
        // from the same data file the page reads.
        const SkillEquipController* skills = SkillEquipController::Instance.Get();
        const std::vector<SkillCardRef> all =
            skills ? skills->_allSkillSO : LoadSkillCards(e).Cards;
        std::vector<std::string> cards;
        for (const SkillCardRef& card : all) {
            if (card)
                cards.push_back(card->Id);
        }
        next = PlanMenuPurchase(data->GameData(), cards);
    }
    switch (next.kind) {
        case MenuPurchase::Kind::Equip:
            return OnPage(e, next.card + "EquipButton", "SkillPageToggle");
        case MenuPurchase::Kind::BuySlot:
            // The add-slot view opens its panel; the panel's button buys.
            if (CanPress(e, "AddSlotButton"))
                return "AddSlotButton";
            return OnPage(e, "AddSkillSlot", "SkillPageToggle");
        case MenuPurchase::Kind::BuyLevel:
            return OnPage(e, FamilyButton(next.family), "TalentPageToggle");
        case MenuPurchase::Kind::None:
            break;
    }
    // Back to the main page when another one hides PLAY.
    if (!CanPress(e, "PlayButton") && CanPress(e, "MainPageToggle"))
        return "MainPageToggle";
    return {};
}

}  // namespace quadrant
