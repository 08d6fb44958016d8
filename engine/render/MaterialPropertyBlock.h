#pragma once
// Colour overrides for one renderer, on top of its shared material. A fresh block is
// empty; applying an empty block to a renderer removes its overrides.
#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string_view>

#include "engine/render/ColorProperty.h"

namespace engine {

class MaterialPropertyBlock {
public:
    // False (and nothing changes) for a property name no material has.
    bool SetColor(std::string_view property, const glm::vec4& color);
    void SetColor(ColorProperty property, const glm::vec4& color);
    bool HasColor(std::string_view property) const;
    bool HasColor(ColorProperty property) const { return Slot(property).has_value(); }
    // The override, or `fallback` when this block does not set the property.
    glm::vec4 GetColor(ColorProperty property, const glm::vec4& fallback) const;
    bool IsEmpty() const;
    void Clear();

private:
    const std::optional<glm::vec4>& Slot(ColorProperty p) const {
        return colors_[static_cast<std::size_t>(p)];
    }
    std::array<std::optional<glm::vec4>, 2> colors_;
};

}  // namespace engine
