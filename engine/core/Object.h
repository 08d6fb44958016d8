#pragma once
// A scene object: a name, an active flag, a layer, a transform in a parent/child
// tree, and components. Objects are created and destroyed through the engine; a
// destroyed object goes away at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class Object {
public:
    Object(Engine& engine, std::string name, std::uint64_t id, int scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t Id() const { return id_; }
    Engine& GetEngine() const { return engine_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_)
            ++layerChanges_;
        layer_ = layer;
    }
    // Grows whenever any object's layer changes, so caches sorted by layer (the physics
    // world's) can tell cheaply whether they need a look.
    static std::uint64_t LayerChanges() { return layerChanges_; }
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    // The scene this object belongs to (its root's, for a child).
    int SceneHandle() const;
    bool IsDestroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

    Object* Parent() const;
    void SetParent(Object* parent, bool worldPositionStays = true);
    // A direct child by name; a "a/b" path walks down from this object.
    Object* FindChild(std::string_view nameOrPath) const;
    // The first descendant (depth first) with this name.
    Object* FindDescendant(std::string_view name) const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), ComponentHooks::Of<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyRequested_)
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_.Children()) {
            if (auto* t = child->GetObject().GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (const auto& c : components_) {
            if (c->destroyRequested_)
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (Transform* child : transform_.Children()) {
            child->GetObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->Parent()) {
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);

    // One engine runs on one thread; engines on other threads would share this counter.
    static inline thread_local std::uint64_t layerChanges_ = 0;

    Engine& engine_;
    std::string name_;
    std::uint64_t id_;
    int scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    int layer_ = 0;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
