/*
 * Keeps an object's place in the tree and its active state in step with the engine. The tree
 * itself lives in the transforms, so parent and child lookups go through them and come back to the
 * owning objects. SetActive and SetParent call the engine only when the object's effective state
 * flips.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name, std::uint64_t id, int scene)
    : engine_(engine), name_(std::move(name)), id_(id), scene_(scene), transform_(*this) {}

Object::~Object() {
    // Refs share this token and keep it alive, so they read as empty once the object is gone.
    life_->alive = false;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->Parent()) {
        if (!o->active_)
            return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (active == active_)
        return;
    // Asks about the whole chain above: under an active parent with an inactive grandparent, only
    // active_ changes.
    const bool parentActive = !Parent() || Parent()->ActiveInHierarchy();
    active_ = active;
    if (!parentActive)
        return;  // nothing changes below an inactive parent
    if (active) {
        engine_.ActivateTree(*this);
    } else {
        engine_.DeactivateTree(*this);
    }
}

void Object::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.Children())
        c->GetObject().SetLayerRecursively(layer);
}

int Object::SceneHandle() const {
    const Object* root = this;
    while (root->Parent())
        root = root->Parent();
    return root->scene_;
}

Object* Object::Parent() const {
    Transform* p = transform_.Parent();
    return p ? &p->GetObject() : nullptr;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // Taken before the move, because the new ancestors may differ in state. Moving between two
    // active parents calls neither engine method.
    const bool wasActive = ActiveInHierarchy();
    transform_.SetParent(parent ? &parent->GetTransform() : nullptr, worldPositionStays);
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive)
        engine_.DeactivateTree(*this);
    if (!wasActive && isActive)
        engine_.ActivateTree(*this);
}

Object* Object::FindChild(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    // For "a/b/c" head is "a" and the recursion gets "b/c"; without a slash it is the whole text.
    // If one child "a" lacks the rest, the next sibling "a" is tried.
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* c : transform_.Children()) {
        Object& child = c->GetObject();
        if (child.destroyRequested_ || child.name_ != head)
            continue;
        if (slash == std::string_view::npos)
            return &child;
        if (Object* found = child.FindChild(nameOrPath.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Object* Object::FindDescendant(std::string_view name) const {
    for (Transform* c : transform_.Children()) {
        Object& child = c->GetObject();
        if (child.destroyRequested_)
            continue;
        if (child.name_ == name)
            return &child;
        if (Object* found = child.FindDescendant(name))
            return found;
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    component->object_ = this;
    component->transform_ = &transform_;
    component->hooks_ = hooks;
    // Taken before the move, which leaves component null.
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_.OnAttached(c);
}

}  // namespace engine
