#pragma once
// A behaviour attached to an object. The engine calls its hooks in a fixed order
// (see Engine.h for the frame):
//   OnCreate     once, when the object is first active (right after creation for an
//                active object; for a whole template or scene, after it is built)
//   OnEnable     each time it becomes active and enabled
//   OnStart      once, before its first OnUpdate, in the next first-active phase
//   OnUpdate / OnLateUpdate   every frame while active and enabled
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, at the end of the frame it was destroyed in (if created)
//   OnTriggerEnter / OnTriggerExit   from the physics triggers
//   OnApplicationQuit   when the application quits
//
// The engine only calls the per-frame and trigger hooks that a component's type
// overrides (see ComponentHooks), so components that do nothing there cost nothing.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Engine;

// Hooks that the engine calls only on components whose type overrides them.
enum ComponentHook : std::uint8_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookTriggerEnter = 1u << 2,
    kHookTriggerExit = 1u << 3,
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const { return *transform_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyRequested() const { return destroyRequested_; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    template <class T>
    Ref<T> RefAs() {
        return Ref<T>(dynamic_cast<T*>(this));
    }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnTriggerExit(Object& /*other*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class Object;
    friend class ComponentHooks;

    Object* object_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept for the inline GetTransform
    std::uint8_t hooks_ = 0;          // ComponentHook bits, set when added to an object
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

// Tells at compile time which of the hooks above a component type overrides. Naming
// `&T::OnUpdate` gives a pointer to Component's member when T does not override it and a
// pointer to T's (or an intermediate base's) member when it does; comparing the types
// works where comparing pointers to virtual members would not. An override that this
// class may not name (declared protected or private in T) fails the substitution and
// counts as overriding, which only costs a call.
class ComponentHooks {
public:
    template <class T>
    static constexpr std::uint8_t Of() {
        using Frame = void (Component::*)();
        using Trigger = void (Component::*)(Object&);
        std::uint8_t hooks = 0;
        hooks |= std::is_same_v<decltype(Update<T>(0)), Frame> ? 0 : kHookUpdate;
        hooks |= std::is_same_v<decltype(LateUpdate<T>(0)), Frame> ? 0 : kHookLateUpdate;
        hooks |= std::is_same_v<decltype(TriggerEnter<T>(0)), Trigger> ? 0 : kHookTriggerEnter;
        hooks |= std::is_same_v<decltype(TriggerExit<T>(0)), Trigger> ? 0 : kHookTriggerExit;
        return hooks;
    }

private:
    struct Unnamed {};
    template <class T>
    static auto Update(int) -> decltype(&T::OnUpdate);
    template <class T>
    static Unnamed Update(...);
    template <class T>
    static auto LateUpdate(int) -> decltype(&T::OnLateUpdate);
    template <class T>
    static Unnamed LateUpdate(...);
    template <class T>
    static auto TriggerEnter(int) -> decltype(&T::OnTriggerEnter);
    template <class T>
    static Unnamed TriggerEnter(...);
    template <class T>
    static auto TriggerExit(int) -> decltype(&T::OnTriggerExit);
    template <class T>
    static Unnamed TriggerExit(...);
};

}  // namespace engine
