#pragma once
// Position, rotation and scale of an object, relative to its parent. World space is
// left-handed: +X right, +Y up, +Z forward. Euler angles are in degrees and apply
// Z, then X, then Y (roll, pitch, yaw), so a positive yaw turns +Z towards +X.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { Assign(localPosition_, p); }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { Assign(localRotation_, glm::normalize(q)); }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { Assign(localScale_, s); }
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        Assign(localRotation_, EulerToQuat(degrees));
    }

    // The world placement. Objects at the root (most moving things) take an inline path
    // that gives exactly what the general one would.
    glm::vec3 Position() const { return parent_ ? PositionInWorld() : localPosition_; }
    void SetPosition(const glm::vec3& world) {
        if (parent_) {
            SetPositionInParent(world);
        } else {
            Assign(localPosition_, world);
        }
    }
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world) {
        if (parent_) {
            SetRotationInParent(world);
        } else {
            Assign(localRotation_, glm::normalize(world));
        }
    }
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // The product of the scales up the chain (exact for uniform scales).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    // Turns so that +Z points at `target` (no change when it is at this position).
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0)) {
        const glm::vec3 dir = target - Position();
        if (!(glm::length(dir) < 1e-6f)) {
            SetRotation(LookRotation(dir, up));
        }
    }
    // Adds a rotation in degrees, about the local axes.
    void Rotate(const glm::vec3& eulerDegrees);

    Transform* Parent() const { return parent_; }
    // Attaches to `parent` (nullptr: the scene root). With worldPositionStays the world
    // placement is kept, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Change tracking, for caches of world placements (colliders). Every change of a
    // transform's local values or parent takes a new number from one counter that only
    // grows, so "has anything on my chain changed since I looked" is a walk up the parents
    // comparing their numbers with the counter's value at the time of looking. Setting a
    // value equal to the current one is not a change.
    static std::uint64_t ChangeCounter() { return counter_; }
    bool ChangedSince(std::uint64_t counter) const {
        for (const Transform* t = this; t; t = t->parent_) {
            if (t->changed_ > counter)
                return true;
        }
        return false;
    }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);
    // Rotation whose +Z is `forward` and whose +Y leans towards `up`.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
    friend class Engine;
    glm::vec3 PositionInWorld() const;
    void SetPositionInParent(const glm::vec3& world);
    void SetRotationInParent(const glm::quat& world);
    void DetachAll();
    void Touch() { changed_ = ++counter_; }
    template <class V>
    void Assign(V& field, const V& value) {
        if (field != value)
            Touch();
        field = value;
    }

    // One engine runs on one thread; engines on other threads would share this counter.
    static inline thread_local std::uint64_t counter_ = 0;

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changed_ = 0;  // counter value at the last change
};

}  // namespace engine
