#pragma once
// The main menu's screen as the menu scene builds it, portrait first and whole in
// landscape: the coin counter in the top-left corner, the sound and music toggles in
// the top-right one, three pages over the middle and their toggles along the bottom
// edge (the talent page's toggle carries the badge with the number of affordable
// upgrades):
//   - the main page: the title, the best wave and PLAY over the tower;
//   - the talent page: the fourteen permanent upgrades in three groups (offense,
//     defense, income), each button with its family, value, level and price;
//   - the skill page, which the skill collection fills.
//
// Every control has a stable object name so scripts can press it: "PlayButton",
// "SoundToggle", "MusicToggle", "MainPageToggle", "TalentPageToggle",
// "SkillPageToggle", and the fourteen upgrade buttons named as the screen's fields
// ("DamageButton", "AttackSpeedButton", ...), whose labels are "<name>Value",
// "<name>Price" and "<name>Level". The coins are "CoinText", the badge
// "LevelButtonNotify" with its number in "LevelButtonNotifyText", the pages
// "MainPage", "TalentPage" and "SkillPage".
#include "engine/core/Engine.h"

namespace quadrant {

class MainMenuUI;

// Builds the screen's canvases and hands every widget to `screen`.
void BuildMainMenuScreen(engine::Engine& e, MainMenuUI& screen);

}  // namespace quadrant
