#pragma once
// The scenes' decoration, built from the game's own meshes and materials:
//   - the menu: running lights round the tower and the floor's rim, ships crossing the
//     background, a walking figure on a looping stairway, the frame-rate display;
//   - the arena: running lights along the border rails and the frame-rate display.
// Nothing here has a collider in the arena or draws from the game's seeded generator,
// so a run goes the same with or without it.
#include "engine/core/Engine.h"

namespace quadrant {

void BuildMenuDecoration(engine::Engine& e);
// `centre` is the middle of the board on the ground, `right` and `forward` its axes and
// `rail` the distance of the border rails from the centre.
void BuildArenaDecoration(engine::Engine& e, const glm::vec3& centre, const glm::vec3& right,
                          const glm::vec3& forward, float rail);

// The frame-rate display in the top-left corner, over every other canvas.
engine::Object& BuildFrameRateDisplay(engine::Engine& e);

}  // namespace quadrant
