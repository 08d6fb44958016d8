#pragma once
// The guided first run as the game scene builds it: the TutorialManager wired to the
// run screen's buttons, and its instruction panels on a canvas of their own, over the
// run's screen and under its overlays (pause, game over, the end panel).
//
// Object names: "TutorialManager", "TutorialPanelCanvas", the panels "TutorialPanel0"
// to "TutorialPanel8" (each with its "TutorialPanelNTitle" and "TutorialPanelNText"),
// and the backdrop of the experience step, "TutorialBackground". The panels take no
// taps: a finger on one reaches the field or the control under it.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace quadrant {

// The panels lay out on a canvas of this reference size: as on the run's screen on a
// portrait phone, and larger than the run's screen in landscape, where the height is
// what is short, so their texts still read.
inline constexpr glm::vec2 kTutorialReference{720.0f, 900.0f};
// A panel, in canvas units of that canvas, and its (opaque) colour.
inline constexpr glm::vec2 kTutorialPanelSize{640.0f, 230.0f};
inline constexpr glm::vec4 kTutorialPanelColor{0.09f, 0.11f, 0.18f, 1.0f};

// Call after the run's screen, the tap input and the spawner are built: the tutorial
// updates after the input, so it sees a tap in the frame it happens.
void BuildTutorialPanels(engine::Engine& e);

}  // namespace quadrant
