// The skill page built into a bare canvas, as the main menu will host it: the slot row
// and its counter, buying a slot, equipping and unequipping with their highlights, the
// saved equipped list, the card views' progress and the info popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/SaveData.h"
#include "game/scenes/SkillPage.h"
#include "game/scenes/UiFactory.h"
#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillEquipController.h"
#include "game/skills/SkillEquipUI.h"
#include "game/skills/SkillHandler.h"
#include "game/skills/SkillInfoUI.h"

namespace {

using namespace quadrant;

// Each test builds the page from three test cards and a chosen record, calls the button handlers
// directly, and reads the outcome from the slots, from text objects found by name and from the
// saved data. Build may be called several times in a test and replaces the whole engine each time,
// so views, slots and popups fetched earlier must not be used afterwards. The cards live in the
// fixture and outlast those rebuilds. Many checks come after a further Step, which gives the page
// a frame to follow a change.
constexpr float kStep = 1.0f / 60.0f;

// Three cards, two of which fire the shock bomb, and one locked placeholder.
const char* const kCards = R"({
  "Cards": [
    {"Id": "ShockBomb", "CardName": "Shock Bomb", "SkillCardName": "ShockBomb",
     "CardType": "Rare", "IsActiveCard": true, "RequiredManaAmount": 40,
     "SkillImage": "Rocket", "SkillLevel": 2, "SkillCardValue": 3, "CardInfo": "Boom."},
    {"Id": "Satellite", "CardName": "Satellite", "SkillCardName": "Satellite",
     "CardType": "Epic", "IsActiveCard": true, "RequiredManaAmount": 60,
     "SkillImage": "Satellite", "SkillLevel": 1, "SkillCardValue": 1, "CardInfo": "Orbit."},
    {"Id": "BigBomb", "CardName": "Big Bomb", "SkillCardName": "ShockBomb",
     "CardType": "Epic", "IsActiveCard": true, "RequiredManaAmount": 80,
     "SkillImage": "Rocket", "SkillLevel": 1, "SkillCardValue": 0, "CardInfo": "Bigger."}
  ],
  "LockedCards": [
    {"Id": "Locked", "CardName": "?", "SkillCardName": "ShockBomb", "CardType": "Uncommon",
     "IsActiveCard": false, "RequiredManaAmount": 0, "SkillImage": "Shield",
     "SkillLevel": 1, "SkillCardValue": 0, "CardInfo": ""}
  ]
})";

SkillCards TestCards() {
    engine::DataReport report("cards");
    const auto json = nlohmann::json::parse(kCards);
    SkillCards cards = ReadSkillCards(&json, report);
    // A mistake in the test's own JSON shows up here rather than as a puzzling failure in a page
    // test.
    EXPECT_TRUE(report.Clean()) << report.Problems().front();
    return cards;
}

// The defaults are a new player's state, which Build({}) uses: one slot, no coins, nothing
// equipped.
struct Record {
    int slots = 1;
    int coins = 0;
    std::vector<std::string> equipped;
};

class SkillPageTest : public ::testing::Test {
protected:
    // A fresh engine with the record and the page, two frames in.
    void Build(const Record& record) {
        // Cleared first, as it points into the engine that is about to be destroyed.
        controller = nullptr;
        // Destroys the old engine before the new one is made. Assignment alone would build the new
        // one while the old still lived, and both would share the single DataManager::Instance.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.logToConsole = false, .captureLog = true});
        engine::UiSystem::Install(E()).SetScreenSize({720.0f, 1280.0f});
        CreateDataManagerObject(E());
        E().Step(kStep);  // the data manager loads its (empty) record
        // Filled in after the load, so that loading cannot replace these values, and before the
        // page is built, so that it starts from them.
        GameData& d = Data();
        d.ActiveSkillCount = record.slots;
        d.Coin = record.coins;
        d.ActiveSkills = record.equipped;
        engine::Object& canvas = ui::MakeCanvas(E(), "TestCanvas");
        engine::Object& page = ui::MakeChild(canvas, "SkillPage");
        controller = &BuildSkillPage(page, cards);
        Step(2);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            E().Step(kStep);
    }
    // Needs a Build first, since the instance comes from the data manager created there.
    GameData& Data() { return DataManager::Instance->GameData(); }
    SkillCardRef Card(const char* id) const { return cards.Find(id); }
    // Looked up anew on each call, so it finds the current view even after a rebuild.
    SkillHandler& View(const char* id) {
        SkillHandler* view = controller->GetSkillHandler(Card(id));
        EXPECT_NE(view, nullptr) << id;
        return *view;
    }
    std::string TextOf(const std::string& name) {
        engine::Object* o = E().Find(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        // The marker tells a missing object or text component from a text that is empty.
        return text ? text->GetText() : "<none>";
    }
    // The cards the slots show, in row order ("" for a free slot).
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& slot : controller->Slots())
            shown.push_back(slot->SkillCardSO ? slot->SkillCardSO->Id : "");
        return shown;
    }

    engine::Engine& E() { return *engine_; }

    std::unique_ptr<engine::Engine> engine_;
    SkillCards cards = TestCards();
    SkillEquipController* controller = nullptr;
};

TEST_F(SkillPageTest, ANewRecordShowsOneFreeSlotTheAddSlotViewAndTheCounter) {
    Build({});
    // One element holding an empty string: a single slot that is free, not a row without slots.
    EXPECT_EQ(Shown(), std::vector<std::string>{""});
    ASSERT_NE(controller->GetSlotAddedUI(), nullptr);
    EXPECT_EQ(TextOf("AddSkillSlotPrice"), "<sprite=1> 300");
    EXPECT_EQ(controller->AddSlotPanelReqText->GetText(), "<sprite=1> 300");
    EXPECT_EQ(TextOf("SkillSlotCounterText"), "1/6");
    EXPECT_EQ(E().Find("LockedSkillSlot"), nullptr);
    // The free slot shows its placeholder; the collection has a view per card and the
    // locked placeholder after them.
    EXPECT_TRUE(E().Find("SkillSlot1")->FindDescendant("SlotText")->ActiveSelf());
    EXPECT_EQ(controller->SkillList().size(), 3u);
    EXPECT_NE(E().Find("LockedLockedCard"), nullptr);
}

TEST_F(SkillPageTest, ASlotCostsThreeHundredCoinsAndTheRowThenEndsLocked) {
    struct Case {
        int slots, coins;
        int slotsAfter, coinsAfter;
        bool bought;
    };
    // 299 and 300 lie on either side of the price for a second slot. A refused purchase must leave
    // slots and coins alone; with 1000 coins, 700 remain.
    const Case cases[] = {
        {1, 299, 1, 299, false},
        {1, 300, 2, 0, true},
        {1, 1000, 2, 700, true},
        {0, 0, 1, 0, true},  // no slot yet: the first one is free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slots << " slots, " << c.coins << " coins");
        Build({c.slots, c.coins, {}});
        // The price is 300 times the slots already owned, so it is 0 for a record with none.
        EXPECT_EQ(TextOf("AddSkillSlotPrice"), "<sprite=1> " + std::to_string(300 * c.slots));
        // Buying takes two presses: this one only opens the confirmation window, the next one
        // pays.
        controller->GetSlotAddedUI()->AddSlotPanelButton_Func();
        ASSERT_TRUE(controller->AddSlotPanelWindow->IsOpen());
        controller->AddEmptySlotButton_Func();
        Step();
        EXPECT_EQ(Data().ActiveSkillCount, c.slotsAfter);
        EXPECT_EQ(Data().Coin, c.coinsAfter);
        EXPECT_EQ(controller->Slots().size(), static_cast<std::size_t>(c.slotsAfter));
        // A refused purchase leaves the window open; a successful one closes it.
        EXPECT_EQ(controller->AddSlotPanelWindow->IsOpen(), !c.bought);
        EXPECT_EQ(TextOf("SkillSlotCounterText"), std::to_string(c.slotsAfter) + "/6");
        // Buying ends at two slots although the counter counts to six. From then on the locked
        // slot stands in place of the add-slot view.
        const bool locked = c.slotsAfter >= 2;
        EXPECT_EQ(E().Find("LockedSkillSlot") != nullptr, locked);
        EXPECT_EQ(controller->GetSlotAddedUI() != nullptr, !locked);
    }
    // At two slots nothing more can be bought, whatever the coins.
    Build({2, 5000, {}});
    // Called without opening the window: the limit has to hold in the purchase itself, not just
    // through the missing add-slot view.
    controller->AddEmptySlotButton_Func();
    EXPECT_EQ(Data().ActiveSkillCount, 2);
    EXPECT_EQ(Data().Coin, 5000);
}

TEST_F(SkillPageTest, EquippingFillsTheFirstFreeSlotAndNothingOnceAllAreFull) {
    Build({1, 0, {}});
    // The same handler equips and unequips, depending on the card's present state; the last part
    // of this test calls it again to undo this.
    View("ShockBomb").EquipButton_Func();
    Step();
    EXPECT_EQ(Shown(), std::vector<std::string>{"ShockBomb"});
    EXPECT_EQ(Data().ActiveSkills, std::vector<std::string>{"ShockBomb"});
    EXPECT_TRUE(View("ShockBomb").IsEquip());
    EXPECT_EQ(TextOf("ShockBombEquipButtonText"), "Unequip");
    EXPECT_FALSE(E().Find("SkillSlot1")->FindDescendant("SlotText")->ActiveSelf());
    // Every slot full: the other card's equip button does nothing.
    View("Satellite").EquipButton_Func();
    Step();
    EXPECT_EQ(Shown(), std::vector<std::string>{"ShockBomb"});
    EXPECT_EQ(Data().ActiveSkills, std::vector<std::string>{"ShockBomb"});
    EXPECT_FALSE(View("Satellite").IsEquip());
    EXPECT_EQ(TextOf("SatelliteEquipButtonText"), "Equip");
    // Unequipping frees the slot and the list.
    View("ShockBomb").EquipButton_Func();
    Step();
    EXPECT_EQ(Shown(), std::vector<std::string>{""});
    EXPECT_TRUE(Data().ActiveSkills.empty());
    EXPECT_TRUE(E().Find("SkillSlot1")->FindDescendant("SlotText")->ActiveSelf());
    EXPECT_EQ(TextOf("ShockBombEquipButtonText"), "Equip");
}

TEST_F(SkillPageTest, ACardIsNeverListedTwice) {
    Build({2, 0, {"Satellite"}});
    // Already in the saved list, so adding it must change nothing.
    controller->AddSkillToActiveSkillList(Card("Satellite"));
    controller->AddSkillToActiveSkillList(Card("ShockBomb"));
    controller->AddSkillToActiveSkillList(Card("ShockBomb"));
    EXPECT_EQ(Data().ActiveSkills, (std::vector<std::string>{"Satellite", "ShockBomb"}));
    // The second removal finds no entry and must leave Satellite alone.
    controller->RemoveSkillToActiveSkillList(Card("ShockBomb"));
    controller->RemoveSkillToActiveSkillList(Card("ShockBomb"));
    EXPECT_EQ(Data().ActiveSkills, std::vector<std::string>{"Satellite"});
}

TEST_F(SkillPageTest, ASavedListShowsAsManyCardsAsThereAreSlotsAndKeepsTheRest) {
    struct Case {
        int slots;
        std::vector<std::string> saved;
        std::vector<std::string> shown;
    };
    // Slots fill in saved order. In the second case BigBomb is third in line for two slots and
    // stays unseen.
    const Case cases[] = {
        {1, {"Satellite", "ShockBomb"}, {"Satellite"}},
        {2, {"Satellite", "ShockBomb", "BigBomb"}, {"Satellite", "ShockBomb"}},
        // Ids without a card, and an id listed twice, take no slot.
        {2, {"NoSuchCard", "BigBomb", "BigBomb"}, {"BigBomb", ""}},
        {0, {"Satellite"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        Build({c.slots, 0, c.saved});
        EXPECT_EQ(Shown(), c.shown);
        // Building the page must not trim the list to what is visible, or cards beyond the slot
        // count would be lost from the record.
        EXPECT_EQ(Data().ActiveSkills, c.saved);
    }
}

TEST_F(SkillPageTest, TwoCardsOfOneActionStayApartThroughTheSaveFile) {
    Build({2, 0, {}});
    View("BigBomb").EquipButton_Func();
    Step();
    // BigBomb and ShockBomb fire the same action, so the save must hold the card's id. With the
    // action's name in the file, loading would equip the wrong card.
    const std::string text = SaveData{Data().GetSaveObject()}.ToJson();
    EXPECT_NE(text.find(R"("ActiveSkills":["BigBomb"])"), std::string::npos) << text;
    const auto saved = SaveData::FromJson(text).data.ActiveSkills;
    TearDown();
    Build({2, 0, saved});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BigBomb", ""}));
    // The card with the shared action must not count as equipped.
    EXPECT_FALSE(View("ShockBomb").IsEquip());
}

TEST_F(SkillPageTest, ACardShowsItsLevelAsStarsAndItsProgressTowardTheNext) {
    Build({});
    Step();
    SkillHandler& view = View("ShockBomb");  // level 2, value 3
    // The card holds 3 of the 4 it needs at level 2, which puts the slider at 3 / 4 = 0.75.
    EXPECT_EQ(view._skillCardValueText->GetText(), "3/4");
    EXPECT_FLOAT_EQ(view._skillCardSlider->Value(), 0.75f);
    // Counts the active star objects only, since the list can also hold stars that are switched
    // off.
    const auto shown =
        std::count_if(view._starImages.begin(), view._starImages.end(),
                      [](const auto& star) { return star->GetObject().ActiveSelf(); });
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(view._skillName->GetText(), "Shock Bomb");
}

TEST_F(SkillPageTest, TheInfoPopupShowsTheCardAndClosesByItsCloseButton) {
    Build({});
    View("ShockBomb").InfoButton_Func();
    Step(2);
    SkillInfoUI* popup = View("ShockBomb").GetSkillInfoUI();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_skillNameText->GetText(), "Shock Bomb");
    EXPECT_EQ(popup->_skillTypeText->GetText(), "Rare");
    EXPECT_EQ(popup->_skillReqManaValueText->GetText(), "40 Mana");
    EXPECT_EQ(popup->_skillInfoText->GetText(), "Boom.");
    // The popup has to show the same progress as the card's own view.
    EXPECT_EQ(popup->_skillCardValueText->GetText(), "3/4");
    EXPECT_EQ(popup->_upgradeReqValueText->GetText(), "<sprite=1> 25");
    // Card upgrades are still to come: the button is there but takes no press.
    EXPECT_TRUE(popup->_upgradeButton->IsShown());
    EXPECT_FALSE(popup->_upgradeButton->IsInteractable());
    popup->GetCloseButton->OnClick();
    Step();
    // Closing must clear the view's link as well as remove the object. The local popup pointer is
    // not used again after the press.
    EXPECT_EQ(View("ShockBomb").GetSkillInfoUI(), nullptr);
    EXPECT_EQ(E().Find("SkillInfoPopup"), nullptr);
}

TEST_F(SkillPageTest, HighlightsFollowTheSlotOfAnEquippedCard) {
    Build({2, 0, {}});
    SkillHandler& bomb = View("ShockBomb");
    bomb.EquipButton_Func();
    Step();
    // With both slots free, the card lands in the first one.
    EmptySkillSlotUI& slot = *controller->Slots()[0];
    // Equipping switches the highlight on by itself, for the slot and the card alike.
    EXPECT_TRUE(slot._toggle->IsOn());
    EXPECT_TRUE(bomb.IsHighlighted());
    // Pressing the card flips its slot's highlight, and the card's with it.
    bomb.SelectEquipSkill_Toggle();
    // Read without a step in between: the flip reaches both sides within the call.
    EXPECT_FALSE(slot._toggle->IsOn());
    EXPECT_FALSE(bomb.IsHighlighted());
    // The link works from the slot's side too; this second flip turns both highlights on again.
    slot.OnToggle();
    EXPECT_TRUE(bomb.IsHighlighted());
    // A card without a slot has nothing to flip; a free slot highlights nothing.
    View("Satellite").SelectEquipSkill_Toggle();
    EXPECT_FALSE(View("Satellite").IsHighlighted());
    // The second slot holds no card, so its toggle has no view to light up.
    controller->Slots()[1]->OnToggle();
    EXPECT_FALSE(View("Satellite").IsHighlighted());
    // Unequipping ends both highlights.
    bomb.EquipButton_Func();
    // Both highlights were on just before, so this shows a real change, again without waiting for
    // a frame.
    EXPECT_FALSE(slot._toggle->IsOn());
    EXPECT_FALSE(bomb.IsHighlighted());
}

}  // namespace
