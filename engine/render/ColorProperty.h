#pragma once
// The colour properties a material and a per-renderer override know, by their names as
// the game writes them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class ColorProperty : std::uint8_t { BaseColor, EmissionColor };

inline constexpr std::string_view kBaseColorName = "_BaseColor";
inline constexpr std::string_view kEmissionColorName = "_EmissionColor";

// Empty for a name no material has.
std::optional<ColorProperty> ColorPropertyFromName(std::string_view name);

}  // namespace engine
