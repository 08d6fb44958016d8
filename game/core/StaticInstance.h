#pragma once
// Component bases that give a class a static Instance: its one live object.
//   StaticInstance<T>      the newest object becomes Instance
//   Singleton<T>           a second live object destroys itself; the first stays Instance
//   SingletonPersistent<T> as Singleton, and the Instance survives scene changes
// A derived class with its own creation step calls the base's OnCreate first.
// ClaimInstance is the claim itself, for classes that keep their own Instance.
#include "engine/core/Engine.h"

namespace quadrant {

// Who keeps Instance when a second object claims it while the holder is already
// destroyed but not yet gone (its destruction comes at the end of the frame).
enum class LeavingHolder {
    Keeps,     // the holder stays Instance to the end; the newcomer destroys itself
    GivesWay,  // the newcomer takes over at once (a replacement made in the same frame)
};

// Makes `self` the Instance unless another object holds it; a later object then
// destroys its own object. Call it from OnCreate. Returns whether `self` is the
// Instance, so a duplicate can skip the rest of its life.
template <class T>
bool ClaimInstance(engine::Ref<T>& instance, T& self,
                   LeavingHolder leaving = LeavingHolder::Keeps) {
    const bool held =
        instance && instance.Get() != &self &&
        !(leaving == LeavingHolder::GivesWay && instance->GetObject().IsDestroyRequested());
    if (held) {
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
