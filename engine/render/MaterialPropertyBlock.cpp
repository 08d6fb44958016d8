/*
 * Stores one optional colour per property, so an override set to transparent black still differs
 * from no override.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

bool MaterialPropertyBlock::SetColor(std::string_view property, const glm::vec4& color) {
    const auto p = ColorPropertyFromName(property);
    if (!p)
        return false;
    SetColor(*p, color);
    return true;
}

void MaterialPropertyBlock::SetColor(ColorProperty property, const glm::vec4& color) {
    // The enum value is the array index, so a new ColorProperty also needs a larger colors_.
    colors_[static_cast<std::size_t>(property)] = color;
}

bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    const auto p = ColorPropertyFromName(property);
    // p is tested first because dereferencing an empty optional is undefined.
    return p && HasColor(*p);
}

glm::vec4 MaterialPropertyBlock::GetColor(ColorProperty property, const glm::vec4& fallback) const {
    const auto& slot = Slot(property);
    // Returns a copy, so later changes to the block do not reach the caller.
    return slot ? *slot : fallback;
}

bool MaterialPropertyBlock::IsEmpty() const {
    for (const auto& c : colors_) {
        if (c)
            return false;
    }
    return true;
}

void MaterialPropertyBlock::Clear() {
    for (auto& c : colors_)
        c.reset();
}

}  // namespace engine
