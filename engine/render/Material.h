#pragma once
// Surface data shared by every renderer that uses it: changing a material changes all
// of them. A single renderer changes its own look through its overrides instead.
#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "engine/render/ColorProperty.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, const glm::vec4& baseColor = glm::vec4(1.0f),
                      const glm::vec4& emission = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f),
                      bool unlit = false)
        : name(std::move(name)), baseColor(baseColor), emission(emission), unlit(unlit) {}

    std::string name;
    glm::vec4 baseColor{1.0f};                   // "_BaseColor": rgb, alpha < 1 blends
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};  // "_EmissionColor": rgb is added unlit
    bool unlit = false;                          // flat baseColor, no lighting

    // By property name; false (and nothing changes) for an unknown name.
    bool SetColor(std::string_view property, const glm::vec4& color);
    // Transparent black for an unknown name.
    glm::vec4 GetColor(std::string_view property) const;
    glm::vec4 GetColor(ColorProperty property) const;
    void SetColor(ColorProperty property, const glm::vec4& color);
};

}  // namespace engine
