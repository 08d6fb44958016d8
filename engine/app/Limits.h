#pragma once
// Bounds of how long a run may be asked to last, on the command line and in scripts:
// far beyond any real use, yet short enough that a typo cannot hang the game for years.
#include <cstdint>

namespace engine {

inline constexpr std::int64_t kMaxFrames = 100'000'000;
inline constexpr double kMaxSeconds = 86'400.0;  // a day of game time
// A tap lands inside the largest window the command line allows (8192 pixels a side).
inline constexpr double kMaxPixel = 8192.0;

}  // namespace engine
