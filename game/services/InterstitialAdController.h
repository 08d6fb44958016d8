#pragma once
// Times the interstitial: once the guided first run is finished, every 60 seconds of
// real time (the timer runs on while the game is paused, slowed or sped up) it asks the
// ad manager on its own object to show one, and waits for that ad's close, which sets
// OnSetup again, before it counts anew. An interstitial that was not ready or failed to
// open stops the timer for the rest of this scene.
#include "engine/core/Engine.h"

namespace quadrant {

class AdsManager;

class InterstitialAdController : public engine::Component {
public:
    static constexpr float kInterval = 60.0f;

    engine::Ref<AdsManager> adsManager;
    // Real seconds gathered toward the next interstitial; set in the scene.
    float timer = 0.0f;

    bool OnSetup() const { return _onSetup; }
    void SetOnSetup(bool onSetup) { _onSetup = onSetup; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool TutorialComplete() const;

    bool _onSetup = true;
};

}  // namespace quadrant
