#pragma once
// What the upgrading bot does in the main menu between runs, and which of the menu's
// controls it presses for it.
//
// With a free skill slot it equips the next card of the collection; with the coins
// for the second slot it buys that slot; then it buys the permanent level that gives
// the most per coin, and when the best-valued level is beyond its coins it keeps them
// for the next visit instead of spending them on a lesser one. With nothing left to
// do it starts the run.
//
// The plan is taken from the record alone, so it is the same in a test, in the
// simulator and in the game; the presses go through the menu as a person's would:
// the page toggle first when the control is on another page, then the control.
#include <string>
#include <vector>

#include "game/progression/UpgradeFamily.h"

namespace engine {
class Engine;
}

namespace quadrant {

class GameData;

struct MenuPurchase {
    enum class Kind { None, Equip, BuySlot, BuyLevel };
    Kind kind = Kind::None;
    UpgradeFamily family = UpgradeFamily::Damage;  // for BuyLevel
    std::string card;                              // for Equip: the card's id
};

// How much the bot wants a permanent level of the family, per coin of its price;
// 0 for a family it never buys.
float PermanentLevelValue(UpgradeFamily family);

// The next purchase for `record`, given the ids of the collection's cards in their
// order; None when the bot should play.
MenuPurchase PlanMenuPurchase(const GameData& record, const std::vector<std::string>& cards);

// The name of the control the bot presses next in the live main menu: a purchase's
// control (or the toggle of the page that holds it) while `shop` is set and the plan
// has one, else the main page's toggle while another page hides PLAY. Empty when
// PLAY is what remains (or there is no record to plan from).
std::string NextMenuPress(engine::Engine& e, bool shop);

}  // namespace quadrant
