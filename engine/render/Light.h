#pragma once
// A light at its object: directional and spot lights shine along the object's +Z.
// Switching the component off switches the light off.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SlotList.h"

namespace engine {

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightKind kind, const glm::vec4& color = glm::vec4(1.0f), float intensity = 1.0f)
        : kind(kind), color(color), intensity(intensity) {}

    LightKind kind = LightKind::Point;
    glm::vec4 color{1.0f};  // alpha is ignored
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot: reaches zero here
    float spotAngle = 45.0f;  // spot: full cone angle in degrees

    LightDraw ToDraw() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SlotList<Light>;
    int renderSlot_ = -1;
};

}  // namespace engine
