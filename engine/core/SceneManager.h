#pragma once
// The build list of scenes and scene changes. A scene is a builder function that
// creates its objects; loading one destroys every object of the current scene except
// those kept across loads, builds the new one and raises SceneLoaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Engine;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int handle = 0;  // changes with every load, also of the same scene
};

struct SceneDefinition {
    std::string name;
    std::function<void(Engine&)> build;
};

// The handle of an asynchronous load: progress goes from 0 to 1 over several frames;
// done once the new scene is active.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    int framesLoaded_ = 0;
    int buildIndex_ = -1;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void SetBuildList(std::vector<SceneDefinition> scenes) { build_ = std::move(scenes); }
    int BuildIndexOf(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(build_.size()); }
    const SceneInfo& ActiveScene() const { return active_; }

    // Load at once: the change happens at the end of this frame (the last request of
    // a frame wins). Unknown names or indices are ignored with an error line.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Load over several frames; the current scene keeps running meanwhile.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Frames an asynchronous load takes (at least 1).
    void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    Event<const SceneInfo&> SceneLoaded;

    // Engine phase: advance asynchronous loads and perform a requested change.
    void EndOfFrame();
    // Builds a scene right now (start-up, tests).
    void LoadNow(int buildIndex);

private:
    void Activate(int buildIndex);

    Engine& engine_;
    std::vector<SceneDefinition> build_;
    SceneInfo active_;
    std::optional<int> requested_;
    std::shared_ptr<AsyncOperation> async_;
    int asyncFrames_ = 20;
    int nextHandle_ = 1;
};

}  // namespace engine
