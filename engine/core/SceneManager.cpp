/*
 * Turns load requests into scene changes at the end of a frame. LoadScene and LoadSceneAsync only
 * record what is wanted; EndOfFrame acts on it, a direct request before an asynchronous one, and
 * Activate does the actual swap. LoadNow skips the waiting and activates within the call.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        engine_.GetLog().Error("Scene '" + name + "' is not in the build list");
        return;
    }
    requested_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        engine_.GetLog().Error("Scene index " + std::to_string(buildIndex) +
                               " is not in the build list");
        return;
    }
    requested_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = BuildIndexOf(name);
    if (op->buildIndex_ < 0) {
        engine_.GetLog().Error("Scene '" + name + "' is not in the build list");
        op->progress_ = 1.0f;
        op->done_ = true;
        return op;
    }
    // Only one asynchronous load is tracked, so a newer one takes the place of the older.
    async_ = op;
    return op;
}

void SceneManager::EndOfFrame() {
    if (requested_) {
        const int index = *requested_;
        // Cleared before Activate, so a LoadScene call made by the builder or a SceneLoaded
        // handler is kept for the next frame's end.
        requested_.reset();
        async_.reset();  // a load at once supersedes one in progress
        Activate(index);
        return;
    }
    if (!async_)
        return;
    auto op = async_;
    ++op->framesLoaded_;
    if (op->framesLoaded_ < asyncFrames_) {
        // With 20 frames, progress is 0.05 after the first and 0.95 after the nineteenth; the
        // twentieth activates the scene.
        op->progress_ = static_cast<float>(op->framesLoaded_) / static_cast<float>(asyncFrames_);
        return;
    }
    async_.reset();
    Activate(op->buildIndex_);
    op->progress_ = 1.0f;
    op->done_ = true;
}

void SceneManager::LoadNow(int buildIndex) {
    Activate(buildIndex);
}

void SceneManager::Activate(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount())
        return;
    // Uses the old handle, so it must come before active_ is replaced. Before the first load that
    // handle is 0, which no loaded scene gets.
    engine_.DestroySceneNow(active_.handle);
    active_ =
        SceneInfo{build_[static_cast<std::size_t>(buildIndex)].name, buildIndex, nextHandle_++};
    engine_.SetCurrentScene(active_.handle);
    engine_.BeginBuild();
    if (build_[static_cast<std::size_t>(buildIndex)].build)
        build_[static_cast<std::size_t>(buildIndex)].build(engine_);
    engine_.EndBuild();
    // Handlers get a copy, which stays the same even if one of them loads another scene and
    // changes active_.
    const SceneInfo info = active_;
    SceneLoaded.Invoke(info);
}

}  // namespace engine
