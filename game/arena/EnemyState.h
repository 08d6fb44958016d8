#pragma once
// What an enemy last entered, recorded by its states on entry.
namespace quadrant {

enum class EnemyState { Idle = 0, MoveToPlayer = 1, Attack = 2, Dead = 3 };

}  // namespace quadrant
