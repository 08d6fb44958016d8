/*
 * The name-based accessors resolve the name first and then hand over to the enum versions, which
 * alone touch the fields.
 */
#include "engine/render/Material.h"

namespace engine {

bool Material::SetColor(std::string_view property, const glm::vec4& color) {
    const auto p = ColorPropertyFromName(property);
    if (!p)
        return false;
    SetColor(*p, color);
    return true;
}

glm::vec4 Material::GetColor(std::string_view property) const {
    const auto p = ColorPropertyFromName(property);
    return p ? GetColor(*p) : glm::vec4(0.0f);
}

glm::vec4 Material::GetColor(ColorProperty property) const {
    // Everything but BaseColor counts as emission, so a new property needs its own case here and
    // in SetColor.
    return property == ColorProperty::BaseColor ? baseColor : emission;
}

void Material::SetColor(ColorProperty property, const glm::vec4& color) {
    if (property == ColorProperty::BaseColor) {
        baseColor = color;
    } else {
        emission = color;
    }
}

}  // namespace engine
