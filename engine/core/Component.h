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
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Engine;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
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

    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
