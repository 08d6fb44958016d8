#pragma once
// Small builders of 3D scene pieces shared by the scenes: the camera, lights, and
// simple shapes with a colour.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace quadrant::props {

// The camera every scene has, named "Main Camera", looking at `target`.
engine::Object& MakeCamera(engine::Engine& e, const glm::vec3& position, const glm::vec3& target,
                           float fieldOfView = 50.0f);
engine::Object& MakeSun(engine::Engine& e, const glm::vec3& eulerDegrees, float intensity = 0.9f);
engine::Object& MakePointLight(engine::Engine& e, const std::string& name,
                               const glm::vec3& position, const glm::vec4& color, float intensity,
                               float range, engine::Object* parent = nullptr);
engine::MeshRenderer& MakeShape(engine::Engine& e, const std::string& name, engine::MeshKind mesh,
                                const glm::vec3& position, const glm::vec3& scale,
                                const glm::vec4& color, engine::Object* parent = nullptr,
                                const glm::vec4& emission = glm::vec4(0, 0, 0, 1));
// A shape drawn in its flat colour, untouched by the lights: neon strips, floor marks
// and glows that must read the same everywhere on the board.
engine::MeshRenderer& MakeGlow(engine::Engine& e, const std::string& name, engine::MeshKind mesh,
                               const glm::vec3& position, const glm::vec3& scale,
                               const glm::vec4& color, engine::Object* parent = nullptr);

}  // namespace quadrant::props
