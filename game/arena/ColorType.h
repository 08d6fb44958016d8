/*
 * Names the colours, whose values also serve as array indices, and turns them into text.
 */
#pragma once
// The four turret and side colours.
namespace quadrant {

enum class ColorType { Green = 0, Magenta = 1, Red = 2, Blue = 3 };

inline constexpr const char* ColorTypeName(ColorType c) {
    switch (c) {
        case ColorType::Green:
            return "Green";
        case ColorType::Magenta:
            return "Magenta";
        case ColorType::Red:
            return "Red";
        case ColorType::Blue:
            return "Blue";
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

}  // namespace quadrant
