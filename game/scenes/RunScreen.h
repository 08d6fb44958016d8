#pragma once
// The run's screen as the game scene builds it: the head-up display (corner menu,
// wave, toggles, pause, the health and mana bars, experience and coins, the speed
// controls, the wave's enemy values), the upgrade panel over the bottom third with
// its three page buttons, and the overlays: pause, game over and the end panel; and the
// run's ads ("AdsManager", with the interstitial's timer).
//
// Every control has a stable object name so scripts can press it: "MainMenuButton",
// "PauseButton", "SoundToggle", "MusicToggle", "SpeedDecreaseButton",
// "SpeedIncreaseButton" (in "GameSpeed"), "OffensivePageButton",
// "DefensivePageButton", "IncomePageButton", the fourteen upgrade buttons named as
// the screen's fields ("DamageButton", "AttackSpeedButton", ...), "ResumeButton",
// "PauseMenuButton", "ReviveButton", "SuperReviveButton", "GiveUpButton",
// "EndPanelClaimButton" and "EndPanelContinueButton". The super revive and the claim go
// through rewarded ads.
#include "engine/core/Engine.h"

namespace quadrant {

class InGameData;

// Builds the screen with its UIController and the GameSpeedManager, and gives `data`
// its two bars.
void BuildRunScreen(engine::Engine& e, InGameData& data);

}  // namespace quadrant
