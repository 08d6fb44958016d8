#pragma once
// The satellite's flight: it rises from where it was made to the orbit's height,
// flies to the approach point beside the arena and then circles the world origin on an
// ellipse of half-axes w (along x) and h (along z) at height y, turning about the
// vertical as it goes.
#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

namespace quadrant {

class CircularMotion : public engine::Component {
public:
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kApproachSeconds = 2.0f;
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kApproachX = 7.5f;
    static constexpr float kApproachZ = -1.5f;

    // Set by the template.
    float w = 8.0f;
    float h = 8.0f;
    float y = 4.0f;
    float _speed = 1.0f;  // radians per second

    void MoveToTargetPosition();
    void SetSpeed(float speed) { _speed = speed; }

    bool IsCircularMovement() const { return _isCircularMovement; }
    float Angle() const { return _timer; }

protected:
    void OnUpdate() override;

private:
    float _timer = 0.0f;
    bool _isCircularMovement = false;
    engine::Tween _turn;
};

}  // namespace quadrant
