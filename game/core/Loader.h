#pragma once
// Scene changes in two hops: the small loading scene is loaded at once, and its first
// frame starts the asynchronous load of the target scene, whose progress it shows.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace quadrant {

class Loader {
public:
    enum class Scene { MainMenu = 0, Loading = 1, GameScene = 2, TutorialScene = 3 };
    static const char* SceneName(Scene scene);

    // Changes to `scene` through the loading scene.
    static void Load(Scene scene);
    // The progress of the current load from 0 to 1; 1 before any load has started.
    static float GetLoadingProgress();
    // Runs and clears the pending action; the loading scene calls it once.
    static void LoaderCallback();
    // Forgets the pending action and the last load (a new game session).
    static void Reset();

    // The pending action that starts the load of the target scene (one slot).
    inline static std::function<void()> onLoaderCallback;
    // The latest asynchronous load; kept after it finished.
    inline static std::shared_ptr<engine::AsyncOperation> loadingAsyncOperation;
};

}  // namespace quadrant
