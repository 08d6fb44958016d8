/*
 * Takes the figure's place into the corridor's own space each frame, advances it along z there and
 * puts it back into the world.
 */
#include "game/decoration/CorridorWalker.h"

#include <cmath>

namespace quadrant {

void CorridorWalker::OnUpdate() {
    if (!_corridor)
        return;
    const float dt = GetEngine().GetTime().DeltaTime();
    engine::Transform& c = _corridor->GetTransform();
    engine::Transform& me = GetTransform();
    glm::vec3 local = c.InverseTransformPoint(me.Position());
    local.z += _speed * dt;
    // Height follows from z alone, so errors cannot add up: ground 2 and slope 0.5 give 0 at z =
    // 4.
    local.y = _groundHeight - _slope * local.z;
    me.SetPosition(c.TransformPoint(local));
    me.SetRotation(c.Rotation());
    _phase += dt * 8.0f;
    const float swing = _stride * std::sin(_phase);
    if (_leftLeg)
        _leftLeg->GetTransform().SetLocalEulerAngles({swing, 0.0f, 0.0f});
    if (_rightLeg)
        _rightLeg->GetTransform().SetLocalEulerAngles({-swing, 0.0f, 0.0f});
}

}  // namespace quadrant
