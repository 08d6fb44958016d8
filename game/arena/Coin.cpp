#include "game/arena/Coin.h"

#include "engine/core/Tween.h"

namespace quadrant {

void Coin::FallToGround() {
    GetEngine().Tweens().MoveAxis(GetObject(), 1, 0.0f, kFallSeconds);
}

void Coin::ToCollect() {
    engine::Engine& e = GetEngine();
    // The flight replaces a fall still under way.
    e.Tweens().KillTweensOf(GetObject());
    engine::Ref<engine::Object> self(GetObject());
    e.Tweens().Move(GetObject(), kCollectPoint, kCollectSeconds).OnComplete([&e, self] {
        if (self)
            e.Destroy(*self);
    });
}

}  // namespace quadrant
