#pragma once
// The sound and music toggles that the menu and the run's screen share: both read and
// write the same stored preferences, "SoundToggle" and "MusicToggle" (0, or nothing,
// for on; 1 for off).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Toggle.h"

namespace quadrant {

// Sets each toggle from its preference, then keeps the preference and the mute switch
// up to date as the toggle changes (the subscriptions are `owner`'s) and gives the
// mute switch the state once. Setting the state raises the toggle's events only when it
// changes, and the writers come after, so wiring writes nothing. A missing toggle is
// passed over.
void WireSoundToggles(engine::Component& owner, engine::Preferences& prefs, engine::Toggle* sound,
                      engine::Toggle* music,
                      const std::function<void(bool isMusic, bool isMute)>& mute);

}  // namespace quadrant
