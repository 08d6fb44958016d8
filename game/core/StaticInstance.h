#pragma once
// Component bases that give a class a static Instance: its one live object.
//   StaticInstance<T>      the newest object becomes Instance
//   Singleton<T>           a second live object destroys itself; the first stays Instance
//   SingletonPersistent<T> as Singleton, and the Instance survives scene changes
// A derived class with its own creation step calls the base's OnCreate first.
#include "engine/core/Engine.h"

namespace quadrant {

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
    void OnCreate() override {
        if (StaticInstance<T>::Instance) {
            this->GetEngine().Destroy(this->GetObject());
            return;
        }
        StaticInstance<T>::OnCreate();
    }
};

template <class T>
class SingletonPersistent : public Singleton<T> {
protected:
    void OnCreate() override {
        if (StaticInstance<T>::Instance) {
            this->GetEngine().Destroy(this->GetObject());
            return;
        }
        Singleton<T>::OnCreate();
        this->GetEngine().KeepAcrossLoads(this->GetObject());
    }
};

}  // namespace quadrant
