#include "game/arena/HeadAim.h"

#include <algorithm>

#include "engine/core/Tween.h"

namespace quadrant {

void HeadAim::Aim(const glm::vec3& point, std::int64_t frame) {
    Turn turn;
    turn.point = point;
    turn.frame = frame;
    turns_.push_back(turn);
}

void HeadAim::Advance(engine::Transform& head, float dt, std::int64_t frame) {
    for (Turn& t : turns_) {
        if (t.frame == frame)
            continue;  // aimed this frame: begins next frame
        if (!t.begun) {
            t.begun = true;
            t.from = head.Rotation();
            const glm::vec3 dir = t.point - head.Position();
            t.to = glm::length(dir) > 1e-6f ? engine::Transform::LookRotation(dir) : t.from;
        }
        t.elapsed += dt;
        const float progress = seconds_ <= 0.0f ? 1.0f : std::min(1.0f, t.elapsed / seconds_);
        head.SetRotation(
            glm::slerp(t.from, t.to, engine::EaseValue(engine::kDefaultEase, progress)));
        t.done = progress >= 1.0f;
    }
    // Every later frame the newest begun turn overwrites what the older ones would set,
    // and outlasts them: they can go.
    const auto newest =
        std::find_if(turns_.rbegin(), turns_.rend(), [](const Turn& t) { return t.begun; });
    if (newest != turns_.rend())
        turns_.erase(turns_.begin(), std::prev(newest.base()));
    std::erase_if(turns_, [](const Turn& t) { return t.done; });
}

}  // namespace quadrant
