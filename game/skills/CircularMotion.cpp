/*
 * Chains two tweens, the rise and the approach, and lets the second one's completion switch on the
 * orbit that OnUpdate then computes from an angle.
 */
#include "game/skills/CircularMotion.h"

#include <cmath>

namespace quadrant {

void CircularMotion::MoveToTargetPosition() {
    const glm::vec3 approach(kApproachX, y, kApproachZ);
    GetTransform().Rotate({0.0f, 0.0f, 90.0f});  // tipped on its side for the climb
    // Completion handlers run seconds later, so they go through a reference they can test.
    engine::Ref<CircularMotion> self(this);
    GetEngine()
        .Tweens()
        .MoveAxis(GetObject(), 1, y, kRiseSeconds)
        .SetOwner(*this)
        .OnComplete([self, approach] {
            if (!self)
                return;
            self->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            self->GetEngine()
                .Tweens()
                .Move(self->GetObject(), approach, kApproachSeconds)
                .SetOwner(*self)
                .OnComplete([self] {
                    if (self)
                        self->_isCircularMovement = true;
                });
        });
}

void CircularMotion::OnUpdate() {
    if (!_isCircularMovement)
        return;
    _timer += GetEngine().GetTime().DeltaTime() * _speed;
    engine::Transform& t = GetTransform();
    // With the default half-axes, angle 0 is (8, 4, 0) and a quarter turn is (0, 4, 8).
    t.SetPosition({w * std::cos(_timer), y, h * std::sin(_timer)});
    // Turns toward the world point named by its forward vector, about the vertical only.
    const glm::vec3 target = t.Forward();
    const glm::vec3 to = target - t.Position();
    // Right above or below the target there is no heading to take.
    if (std::abs(to.x) + std::abs(to.z) < 1e-5f)
        return;
    // Zero faces +z: an offset of (1, 0, 0) gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    // A turn can outlast a frame, so the previous one is stopped before it competes with the new
    // one.
    _turn.Kill();
    _turn = GetEngine().Tweens().Rotate(GetObject(), {0.0f, yaw, 0.0f}, kTurnSeconds);
}

}  // namespace quadrant
