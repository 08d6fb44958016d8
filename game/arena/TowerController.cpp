#include "game/arena/TowerController.h"

#include "engine/core/Tween.h"
#include "game/arena/InputSystem.h"

namespace quadrant {

// Subscribed as soon as the tower exists, so a tap in the tower's very first frame
// turns the tower together with its turrets.
void TowerController::OnCreate() {
    if (InputSystem::Instance) {
        InputSystem::Instance->OnTurnRight.Subscribe(
            *this, [this](InputSystem& sender) { TurnRight(sender); });
    }
}

TowerController::Dir TowerController::GetNextDir(Dir dir) {
    return static_cast<Dir>((static_cast<int>(dir) + 1) % 4);
}

int TowerController::GetRotationAngle(Dir dir) {
    return dir == Dir::Down ? 0 : 90 * static_cast<int>(dir);
}

void TowerController::TurnRight(InputSystem& /*sender*/) {
    _dir = GetNextDir(_dir);
    // A tween starts playing only on the next frame; the turn counts as running from the
    // tap on, so no second tap slips in before it.
    _isSpinComplete = false;
    engine::Ref<TowerController> self(this);
    const float angle = static_cast<float>(GetRotationAngle(_dir));
    GetEngine()
        .Tweens()
        .Rotate(GetObject(), glm::vec3(0.0f, angle, 0.0f), _turnSpeed)
        .OnStart([self] {
            if (self)
                self->_isSpinComplete = false;
        })
        .OnComplete([self] {
            if (self)
                self->_isSpinComplete = true;
        });
}

}  // namespace quadrant
