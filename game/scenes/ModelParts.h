#pragma once
// Builders of the small pieces the game's models and effects are made of: a material, a
// mesh part placed under its model, a one-shot particle burst and a glow that keeps
// emitting. Shared by the arena's and the skills' templates.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace quadrant::props {

std::shared_ptr<engine::Material> Mat(const std::string& name, glm::vec4 color,
                                      glm::vec4 emission = {0, 0, 0, 1}, bool unlit = false);

// A mesh part of a model, placed, scaled and turned (degrees) in its parent's frame.
engine::MeshRenderer& Mesh(engine::Engine& e, engine::Object& parent, const std::string& name,
                           engine::MeshKind kind, glm::vec3 position, glm::vec3 scale,
                           std::shared_ptr<engine::Material> material,
                           glm::vec3 euler = glm::vec3(0.0f));

// A one-shot burst of `count` particles fading from `from` to `to`. Without a parent it
// removes itself once its particles have faded; under a parent it lives as long as it.
engine::ParticleEffect& Burst(engine::Engine& e, engine::Object* parent, const std::string& name,
                              int count, float lifetime, float speedMin, float speedMax, float size,
                              glm::vec4 from, glm::vec4 to, float drag);

// A soft additive glow that keeps emitting while its object lives (tracer heads, engines,
// coins, skills); `spread` is the particles' top start speed.
engine::ParticleEffect& ParticleGlow(engine::Engine& e, engine::Object& parent,
                                     const std::string& name, float rate, float lifetime,
                                     float size, glm::vec4 color, float spread,
                                     bool worldSpace = false);

}  // namespace quadrant::props
