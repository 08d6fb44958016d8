#pragma once
// A turret's behaviour: Idle shoots only within reach, Attack ignores the reach, Dead
// does nothing. It comes from the turret template and no run changes it.
namespace quadrant {

enum class PlayerState { Idle = 0, Attack = 1, Dead = 2 };

}  // namespace quadrant
