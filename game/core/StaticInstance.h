#pragma once
// Component bases that give a class a static Instance: its one live object.
//   StaticInstance<T>      the newest object becomes Instance
//   Singleton<T>           a second live object destroys itself; the first stays Instance
//   SingletonPersistent<T> as Singleton, and the Instance survives scene changes
// A derived class with its own creation step calls the base's OnCreate first.
// ClaimInstance is the claim itself, for classes that keep their own Instance.
#include "engine/core/Engine.h"

namespace quadrant {

// Makes `self` the Instance unless another object holds it and is not on its way out;
// a later object then destroys its own object. Call it from OnCreate. Returns whether
// `self` is the Instance, so a duplicate can skip the rest of its life.
template <class T>
bool ClaimInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self && !instance->GetObject().IsDestroyRequested()) {
        self.GetEngine().Destroy(self.GetObject());
        return false;
    }
    instance = engine::Ref<T>(&self);
    return true;
}

template <class T>
class StaticInstance : public engine::Component {
public:
    inline static engine::Ref<T> Instance;

protected:
    void OnCreate() override { Instance = engine::Ref<T>(static_cast<T*>(this)); }
    void OnApplicationQuit() override {
        Instance.Reset();
        GetEngine().Destroy(GetObject());
    }
};

template <class T>
class Singleton : public StaticInstance<T> {
protected:
    void OnCreate() override { ClaimInstance(StaticInstance<T>::Instance, static_cast<T&>(*this)); }
};

template <class T>
class SingletonPersistent : public Singleton<T> {
protected:
    void OnCreate() override {
        if (ClaimInstance(StaticInstance<T>::Instance, static_cast<T&>(*this)))
            this->GetEngine().KeepAcrossLoads(this->GetObject());
    }
};

}  // namespace quadrant
