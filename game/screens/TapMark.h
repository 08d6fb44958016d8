#pragma once
// Shows where a tap on the playing field landed: a ring that widens and fades in a
// moment and then goes (its template carries a Destroy). Taps on controls show nothing;
// the controls answer those themselves.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace quadrant {

class TapMark : public engine::Component {
public:
    static constexpr float kSeconds = 0.35f;

    // Set in the scene: the canvas the marks are drawn on and the mark (a widget that
    // removes itself after kSeconds).
    engine::Ref<engine::Object> _canvas;
    engine::Template _markTemplate;

    // A mark centred on `pixel` (screen pixels); null without a canvas or template.
    engine::Object* Show(glm::vec2 pixel);

protected:
    void OnUpdate() override;
};

}  // namespace quadrant
