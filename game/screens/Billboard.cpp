#include "game/screens/Billboard.h"

#include "engine/render/Camera.h"

namespace quadrant {

void Billboard::OnCreate() {
    cam = engine::Ref<engine::Object>(GetEngine().Find(engine::Camera::kMainCameraName));
    Face();
}

void Billboard::OnLateUpdate() {
    Face();
}

// Looking at (own position + camera forward) is the rotation whose forward is the
// camera's forward, wherever the object stands; that rotation is kept in world space
// and turned into this object's local one through its parent's world rotation.
void Billboard::Face() {
    if (!cam)
        return;
    engine::Transform& self = GetTransform();
    const engine::Transform& camera = cam->GetTransform();
    bool changed = !_faced;
    if (changed || camera.ChangedSince(_cameraSeen)) {
        _facing = engine::Transform::LookRotation(camera.Forward());
        _cameraSeen = engine::Transform::ChangeCounter();
        changed = true;
    }
    const engine::Transform* parent = self.Parent();
    const glm::quat parentRotation = parent ? parent->Rotation() : glm::quat(1, 0, 0, 0);
    if (!changed && parentRotation == _parentSeen)
        return;
    _parentSeen = parentRotation;
    _faced = true;
    self.SetLocalRotation(glm::conjugate(parentRotation) * _facing);
}

}  // namespace quadrant
