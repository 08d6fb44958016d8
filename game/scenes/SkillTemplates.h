#pragma once
// The run's side of the skills: the skill bar over the run screen with its buttons,
// and the templates of the rocket, its explosion and destroying area, and the
// satellite. The launch points stand over the four sides' approaches, so a shock bomb
// clears a stretch of every path; the satellite circles the arena over the paths.
//
// A skill button is named after its card: "<Id>SkillButton" (e.g.
// "ShockBombSkillButton"), in "SkillBar".
#include "engine/core/Engine.h"

namespace quadrant {

class SkillManager;

namespace skills {

// How far from the tower the launch points stand along each side's axis.
inline constexpr float kLaunchDistance = 8.5f;
// The area a burst leaves: a sphere around the burst point, deep enough to reach the
// enemies' flight height, for kAreaSeconds.
inline constexpr float kAreaRadius = 6.0f;
inline constexpr float kAreaSeconds = 4.0f;
// The satellite's orbit around the world origin (it passes over every side's path at
// about its middle) and its destroying body.
inline constexpr float kOrbitHalfX = 8.0f;
inline constexpr float kOrbitHalfZ = 8.0f;
inline constexpr float kOrbitHeight = 4.0f;
inline constexpr float kOrbitSpeed = 0.9f;  // radians per second: about 1.6 laps
inline constexpr float kSatelliteBodyRadius = 1.6f;

engine::Object& BuildRocket(engine::Engine& e);
engine::Object& BuildRocketExplosion(engine::Engine& e);
engine::Object& BuildDestroyArea(engine::Engine& e);
engine::Object& BuildSatellite(engine::Engine& e);
engine::Object& BuildSkillButton(engine::Engine& e);

}  // namespace skills

// The skill bar in the run screen's `canvas` (above the upgrade panel's page buttons)
// with the SkillManager, its launch points and templates and the game's cards.
SkillManager& BuildSkillBar(engine::Engine& e, engine::Object& canvas);

}  // namespace quadrant
