/*
 * Changes scenes in two hops: Load stores a callback and opens the Loading scene, then
 * LoaderCallback starts a routine that loads the real target. Without that second call the target
 * is never loaded. The callback and the operation are static, so they outlast the scene being
 * replaced.
 */
#include "game/core/Loader.h"

namespace quadrant {
namespace {

// The empty component of the "Loading Game Object" that runs the load routine.
class LoadingRoutineHost : public engine::Component {};

engine::Routine LoadSceneRoutine(Loader::Scene scene) {
    // Lets a frame pass before the load starts.
    co_await engine::NextFrame{};
    Loader::loadingAsyncOperation =
        engine::Engine::Current().Scenes().LoadSceneAsync(Loader::SceneName(scene));
    while (!Loader::loadingAsyncOperation->IsDone())
        co_await engine::NextFrame{};
}

}  // namespace

const char* Loader::SceneName(Scene scene) {
    switch (scene) {
        case Scene::MainMenu:
            return "MainMenu";
        case Scene::Loading:
            return "Loading";
        case Scene::GameScene:
            return "GameScene";
        case Scene::TutorialScene:
            return "TutorialScene";
    }
    return "";
}

void Loader::Load(Scene scene) {
    // A later call before the loading scene's first frame replaces the target.
    onLoaderCallback = [scene] {
        engine::Engine& e = engine::Engine::Current();
        engine::Object& host = e.CreateObject("Loading Game Object");
        auto& component = host.AddComponent<LoadingRoutineHost>();
        component.StartRoutine(LoadSceneRoutine(scene));
    };
    engine::Engine::Current().Scenes().LoadScene(SceneName(Scene::Loading));
}

// Reads 1 when no operation is stored, as after Reset.
float Loader::GetLoadingProgress() {
    return loadingAsyncOperation ? loadingAsyncOperation->Progress() : 1.0f;
}

void Loader::LoaderCallback() {
    if (onLoaderCallback) {
        // Moved out and cleared before it runs, so it fires once and a Load made inside it would
        // keep its new callback.
        auto action = std::move(onLoaderCallback);
        onLoaderCallback = nullptr;
        action();
    }
}

void Loader::Reset() {
    onLoaderCallback = nullptr;
    loadingAsyncOperation.reset();
}

}  // namespace quadrant
