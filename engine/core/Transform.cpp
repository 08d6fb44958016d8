/*
 * Works out world placements from local values by walking up the parent chain on each call; no
 * world value is stored. World setters convert into the parent's space and store the local result.
 * Stored values change through Assign and links through Touch, which is what lets ChangedSince
 * notice them. SetParent and DetachAll keep a child's parent_ and the parent's children_ in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Scaling the columns of the rotation applies scale first, then rotation, then translation. With
// scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so the nearest one is applied first.
    for (const Transform* p = parent_; p; p = p->parent_)
        m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Transform::PositionInWorld() const {
    // Needs a parent; Position() takes the root case itself.
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPositionInParent(const glm::vec3& world) {
    Assign(localPosition_, parent_->InverseTransformPoint(world));
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotationInParent(const glm::quat& world) {
    const glm::quat w = glm::normalize(world);
    // World is parent times local, so local is the inverse of the parent times world: under a
    // parent yawed by 90 degrees, a world yaw of 120 is stored as 30.
    Assign(localRotation_, glm::normalize(glm::inverse(parent_->Rotation()) * w));
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Needs non-zero scales along the chain, since a zero scale leaves the matrix without an
    // inverse.
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);  // left-handed: right = up x forward
    if (glm::length(r) < 1e-6f)
        r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
    // Reached when forward lies along Z and `up` is parallel to it, so X is certain to be
    // perpendicular.
    if (glm::length(r) < 1e-6f)
        r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u has length 1 already.
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would be the
    // parent's.
    Assign(localRotation_, glm::normalize(localRotation_ * EulerToQuat(eulerDegrees)));
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (R = Ry * Rx * Rz); angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) = -sin(x)
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin yields only -90 to 90 degrees, so the angles may differ from those put in while the
    // rotation is the same: (100, 0, 0) comes back as (80, 180, 180).
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
        // axis. Roll stays 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        d = std::fmod(d, 360.0f);
        if (d < 0.0f)
            d += 360.0f;
        // Rounding can turn 0 into a tiny negative angle, which the step above lifts to almost
        // 360; it is reported as 0.
        if (d >= 359.9995f)
            d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this)
        return;
    // A cycle would keep the walks up the parents from ever ending.
    if (parent && parent->IsChildOf(*this))
        return;  // would make a cycle
    // Read before the link changes, as afterwards they would be measured against the new parent.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    // The local values may stay equal while the world placement moves, so the new parent counts as
    // a change itself. Descendants need no number of their own because ChangedSince walks up to
    // this one.
    Touch();
    if (parent_)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 is stored as 0.5.
        Assign(localScale_, scale / ps);
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::DetachAll() {
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = nullptr;
    Touch();
    // The links are cut directly because SetParent would erase from children_ during this loop.
    // Children become roots and keep their local values, not their world placement.
    for (Transform* c : children_) {
        c->parent_ = nullptr;
        c->Touch();
    }
    children_.clear();
}

}  // namespace engine
