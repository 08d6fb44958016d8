#pragma once
// Turns the tower a quarter turn on each accepted tap: always the same way, 0.5 seconds
// of game time, never two at once.
#include "engine/core/Engine.h"

namespace quadrant {

class InputSystem;

class TowerController : public engine::Component {
public:
    // The tower's facings: a rotation of 90 degrees times the value about the vertical.
    enum class Dir { Down = 0, Left = 1, Up = 2, Right = 3 };

    bool IsSpinComplete() const { return _isSpinComplete; }
    Dir GetDir() const { return _dir; }
    static Dir GetNextDir(Dir dir);
    static int GetRotationAngle(Dir dir);
    void TurnRight(InputSystem& sender);

protected:
    void OnCreate() override;

private:
    Dir _dir = Dir::Down;
    float _turnSpeed = 0.5f;
    bool _isSpinComplete = true;
};

}  // namespace quadrant
