/*
 * Exact, case-sensitive comparison maps a name to its property, and the string-based colour
 * setters and getters depend on it.
 */
#include "engine/render/ColorProperty.h"

namespace engine {

std::optional<ColorProperty> ColorPropertyFromName(std::string_view name) {
    if (name == kBaseColorName)
        return ColorProperty::BaseColor;
    if (name == kEmissionColorName)
        return ColorProperty::EmissionColor;
    return std::nullopt;
}

}  // namespace engine
