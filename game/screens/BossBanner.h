#pragma once
// Announces a boss's arrival on screen: when the wave spawner's boss flag rises, a banner
// ("BOSS INCOMING") drops in under the top bars, holds, and fades before it goes (its
// template carries a Destroy of kSeconds). A wave whose boss is refused because the last
// one still lives brings no new boss and no banner.
#include "engine/core/Engine.h"

namespace quadrant {

class BossBanner : public engine::Component {
public:
    static constexpr const char* kText = "BOSS INCOMING";
    static constexpr float kSeconds = 2.5f;

    // Set in the scene: the canvas and the banner (a widget that removes itself).
    engine::Ref<engine::Object> _canvas;
    engine::Template _bannerTemplate;

    // The banner on screen now, if any.
    engine::Object* Banner() const { return _banner.Get(); }

protected:
    void OnUpdate() override;

private:
    void Show();

    engine::Ref<engine::Object> _banner;
    bool _bossWasSpawned = false;
};

}  // namespace quadrant
