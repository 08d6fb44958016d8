#pragma once
// Small helpers shared by the core tests: an engine that logs to memory and a
// component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

inline engine::EngineOptions QuietOptions() {
    engine::EngineOptions o;
    o.logToConsole = false;
    o.captureLog = true;
    o.seed = 7;
    return o;
}

inline constexpr float kStep = 1.0f / 60.0f;

class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;
    std::function<void()> onStart;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override {
        Note("start");
        if (onStart)
            onStart();
    }
    void OnUpdate() override {
        Note("update");
        if (onUpdate)
            onUpdate();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    void Note(const char* what) { journal_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

}  // namespace enginetest
