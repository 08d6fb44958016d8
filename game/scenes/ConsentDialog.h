#pragma once
// The main menu's consent and start-up services: the PolicyMenu with the template of
// its terms dialog, and the components that start the cloud services and the app
// services.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace quadrant {

// The dialog lays out on a canvas of this reference size: whole on a portrait phone,
// and large enough to read in landscape, where the height is what is short.
inline constexpr glm::vec2 kConsentReference{720.0f, 900.0f};
// The dialog panel, in canvas units of that canvas, and its (opaque) colour.
inline constexpr glm::vec2 kConsentPanelSize{640.0f, 720.0f};
inline constexpr glm::vec4 kConsentPanelColor{0.09f, 0.11f, 0.18f, 1.0f};

void BuildConsentAndServices(engine::Engine& e);
// The terms dialog, switched off until shown: "PolicyCanvas" (with the TermsDialog),
// its "PolicyBlocker" over the whole screen and the "PolicyDialog" panel with the
// "PolicyLinkButton" and the "PolicyCloseButton".
engine::Object& BuildTermsDialog(engine::Engine& e);

}  // namespace quadrant
