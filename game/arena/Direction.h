#pragma once
// The four arena sides, which are also the four tower mounts. A quarter turn moves a
// turret one value on, from LeftFront back to RightFront.
namespace quadrant {

enum class Direction { RightFront = 0, RightRear = 1, LeftRear = 2, LeftFront = 3 };

inline constexpr Direction NextDirection(Direction d) {
    return static_cast<Direction>((static_cast<int>(d) + 1) % 4);
}

inline constexpr const char* DirectionName(Direction d) {
    switch (d) {
        case Direction::RightFront:
            return "RightFront";
        case Direction::RightRear:
            return "RightRear";
        case Direction::LeftRear:
            return "LeftRear";
        case Direction::LeftFront:
            return "LeftFront";
    }
    return "";
}

}  // namespace quadrant
