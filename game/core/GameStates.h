/*
 * Lists the states that GameManager can enter and gives each a printable name.
 */
#pragma once

namespace quadrant {

enum class GameStates { MainMenu = 0, Starting = 1, Lose = 2, Pause = 3, Revive = 4, Tutorial = 5 };

// Usable in constant expressions; a value outside the enum gives an empty string.
inline constexpr const char* GameStatesName(GameStates s) {
    switch (s) {
        case GameStates::MainMenu:
            return "MainMenu";
        case GameStates::Starting:
            return "Starting";
        case GameStates::Lose:
            return "Lose";
        case GameStates::Pause:
            return "Pause";
        case GameStates::Revive:
            return "Revive";
        case GameStates::Tutorial:
            return "Tutorial";
    }
    return "";
}

}  // namespace quadrant
