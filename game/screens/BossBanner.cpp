/*
 * Watches the spawner's boss flag and shows the banner on the update where it goes from false to
 * true. The value kept from the previous update makes this an edge test, so a flag that stays up
 * shows one banner.
 */
#include "game/screens/BossBanner.h"

#include <algorithm>

#include "engine/core/Tween.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widget.h"
#include "game/arena/EnemySpawner.h"

namespace quadrant {

void BossBanner::OnUpdate() {
    const bool spawned = EnemySpawner::Instance && EnemySpawner::Instance->IsBOSSpawned;
    if (spawned && !_bossWasSpawned)
        Show();
    _bossWasSpawned = spawned;
}

// In from above over the first tenth, out over the last fifth, on game time as the
// removal counts.
void BossBanner::Show() {
    if (!_canvas || !_bannerTemplate)
        return;
    if (_banner)
        GetEngine().Destroy(*_banner);
    engine::Object& banner = GetEngine().Instantiate(_bannerTemplate);
    banner.SetParent(_canvas.Get(), false);
    _banner = engine::Ref<engine::Object>(banner);
    if (auto* widget = banner.GetComponent<engine::Widget>()) {
        widget->alpha = 0.0f;
        engine::AnimateWidget(*widget, kSeconds, [](engine::Widget& w, float t) {
            // At t = 0.05, `in` is 0.5: offset -40 * 0.25 = -10, alpha 0.5. After t = 0.8 `out`
            // drops below 1 and sets the alpha.
            const float in = std::min(t / 0.1f, 1.0f);
            const float out = std::clamp((1.0f - t) / 0.2f, 0.0f, 1.0f);
            w.offset.y = -40.0f * (1.0f - in) * (1.0f - in);
            w.alpha = std::min(in, out);
        }).SetUnscaled(false);
    }
}

}  // namespace quadrant
