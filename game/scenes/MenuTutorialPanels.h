#pragma once
// The guided first visit of the main menu as the menu scene builds it: the
// TutorialMainMenuController wired to the menu's page toggles, damage button and PLAY,
// its guide, and the ten instruction panels on a canvas of their own, over the menu and
// the skill page's popups.
//
// Object names: "TutorialMainMenuController", "MenuTutorialGuide",
// "MenuTutorialCanvas", the panels "MenuTutorialPanel0" to "MenuTutorialPanel9" (each
// with its "MenuTutorialPanelNFace", "MenuTutorialPanelNTitle" and
// "MenuTutorialPanelNText"), and the NEXT buttons of the two panels without a menu
// control to press: "PermanentNextButton" (panel 2) and "CardInfoNextButton" (panel 6).
// Apart from those buttons the panels take no taps.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace quadrant {

class MainMenuUI;

// A panel, in canvas units of the menu's canvas, and a panel with a NEXT button.
inline constexpr glm::vec2 kMenuTutorialPanelSize{680.0f, 250.0f};
inline constexpr glm::vec2 kMenuTutorialNextPanelSize{680.0f, 300.0f};
// The width of a panel's accent rim, around its face ("MenuTutorialPanelNFace") of
// the guided run's panel colour.
inline constexpr float kMenuTutorialPanelRim = 6.0f;

// Call after the menu's screen is built (its controls are the panels' targets).
void BuildMenuTutorialPanels(engine::Engine& e, MainMenuUI& screen);

}  // namespace quadrant
