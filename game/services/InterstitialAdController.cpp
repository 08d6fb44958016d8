/*
 * Counts unscaled frame time while no ad is pending, then hands over to the ad manager.
 */
#include "game/services/InterstitialAdController.h"

#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"

namespace quadrant {

void InterstitialAdController::OnStart() {
    adsManager = engine::Ref<AdsManager>(GetObject().GetComponent<AdsManager>());
}

// With ads off there is nothing to time.
void InterstitialAdController::OnUpdate() {
    if (!TutorialComplete() || !_onSetup || !adsManager || !adsManager->IsOn())
        return;
    timer += GetEngine().GetTime().UnscaledDeltaTime();
    if (timer >= kInterval) {
        // Cleared before the call, so a close reported from inside ShowInterAd could set it again
        // without being overwritten here.
        _onSetup = false;
        timer = 0.0f;
        adsManager->ShowInterAd();
    }
}

bool InterstitialAdController::TutorialComplete() const {
    // A live GameManager decides; without one the stored preference does, and a missing key reads
    // as not complete.
    if (GameManager::Instance)
        return GameManager::Instance->IsTutorialComplited();
    return GetEngine().Prefs().GetInt("IsTutorialComplited", 0) == 1;
}

}  // namespace quadrant
