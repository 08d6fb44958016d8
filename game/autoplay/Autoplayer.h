#pragma once
// A bot that plays through the same input a person uses: it closes the terms dialog of
// the first launch and taps PLAY in the main menu, taps the field when a quarter turn
// brings more turrets onto sides of their own colour, and buys the in-run upgrade it
// values most through the operations the upgrade buttons call.
//
// In the guided first run it does what the panels ask, pressing only what a player
// could touch: it taps the field in the tap step and presses the button a step points
// at once that step has unlocked it; it buys nothing else while the guide is on. When
// the tower falls it gives up on the game-over panel and presses CONTINUE on the end
// panel, which brings it back to the menu.
// Between runs the upgrading bot spends its coins in the main menu, through the menu's
// controls (see MenuPlanner), before it taps PLAY.
// With skill cards equipped it fires each skill as soon as its button is ready and the
// mana allows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace quadrant {

enum class BotStrategy { NeverTap, MatchColours, MatchAndUpgrade };
const char* BotStrategyName(BotStrategy s);

class Autoplayer {
public:
    explicit Autoplayer(BotStrategy strategy = BotStrategy::MatchAndUpgrade)
        : strategy_(strategy) {}

    // Once a frame, before the engine steps: adds this frame's pointer events.
    void Play(engine::Engine& e, std::vector<engine::PointerEvent>& pointers);

    // Turrets now on a side of their own colour, and after one more quarter turn.
    static int MatchesNow();
    static int MatchesAfterTurn();
    // Buys the best-valued affordable in-run upgrade; false when none was bought.
    static bool BuyBestUpgrade();

    // Taps the first skill button that is ready and paid for by the run's mana (the
    // bot has skills only when cards are equipped); false when there is none.
    bool TapReadySkill(std::vector<engine::PointerEvent>& pointers);

private:
    void Tap(glm::vec2 at, std::vector<engine::PointerEvent>& pointers);
    // Presses the control as a script's press does; false when it cannot be pressed now.
    bool Press(engine::Engine& e, const std::string& name,
               std::vector<engine::PointerEvent>& pointers);
    // Taps a point of the field that no control covers; false when there is none.
    bool TapField(engine::Engine& e, std::vector<engine::PointerEvent>& pointers);
    // The end-of-run panels and the guide's steps; true when it pressed or tapped.
    bool FollowPanels(engine::Engine& e, std::vector<engine::PointerEvent>& pointers);

    BotStrategy strategy_;
    std::vector<engine::PointerEvent> pendingUps_;
    std::int64_t nextId_ = 5000;
    std::int64_t lastTapFrame_ = -100;
    // Presses made in the main menu since the bot last came into it.
    static constexpr int kMenuPressLimit = 200;
    int menuPresses_ = 0;
};

}  // namespace quadrant
