#pragma once
// Turns its object, after every frame, to face the same way as the main camera: it looks
// along the camera's view direction (not at the camera's position), so flat things such
// as the enemy labels (colour glyph and health bar) read square-on wherever they stand.
//
// All billboards are turned together once the frame's late updates are done, so they
// see where everything ended up that frame; a billboard is also turned as it is made,
// so one made during a frame (a new tower's glyphs) is drawn turned. The facing is
// cheap when nothing moves: it is worked out again only when the camera or anything on
// the object's own chain (itself, its parent, ...) changed during the frame, so a
// standing enemy's label costs a short walk up its chain.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace quadrant {

class Billboard : public engine::Component {
public:
    // The main camera's object, found when the billboard is first active ("Main Camera").
    engine::Ref<engine::Object> cam;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BillboardSet;
    // Turns to the camera's current facing; `cameraTurned` says the facing changed.
    void Face(const glm::quat& facing, bool cameraTurned);

    glm::quat _parentSeen{1.0f, 0.0f, 0.0f, 0.0f};  // the parent's turn at the last facing
    bool _faced = false;
    int _slot = -1;  // where the set keeps it
};

}  // namespace quadrant
