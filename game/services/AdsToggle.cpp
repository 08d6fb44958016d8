/*
 * Shows the stored ads choice on the toggle beside it and writes each later switch back to the
 * preferences.
 */
#include "game/services/AdsToggle.h"

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "game/services/AdServices.h"

namespace quadrant {

void AdsToggle::OnStart() {
    auto* toggle = GetObject().GetComponent<engine::Toggle>();
    if (!toggle)
        return;
    engine::Engine& e = GetEngine();
    if (!AdServices::Of(e)) {
        toggle->SetIsOn(false, false);
        toggle->SetInteractable(false);
        return;
    }
    // Takes the stored choice before the handlers below subscribe, so showing it writes nothing
    // back.
    toggle->SetIsOn(AdServices::AdsOn(e), false);
    engine::Preferences& prefs = e.Prefs();
    toggle->OnOn.Subscribe(*this, [&prefs] { prefs.SetInt(AdServices::kAdsToggleKey, 0); });
    toggle->OnOff.Subscribe(*this, [&prefs] { prefs.SetInt(AdServices::kAdsToggleKey, 1); });
}

}  // namespace quadrant
