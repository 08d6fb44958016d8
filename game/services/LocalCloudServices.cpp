/*
 * Queues a zero-delay action that logs one line and then completes the task the caller already
 * holds.
 */
#include "game/services/LocalCloudServices.h"

namespace quadrant {

ServiceTask<CloudServicesOutcome> LocalCloudServices::InitializeAsync() {
    ServiceTask<CloudServicesOutcome> task;
    engine::Engine& e = engine_;
    e.Invoke(0.0f, [task, &e]() mutable {
        e.GetLog().Info(kStartedLine);
        task.Complete(std::nullopt);
    });
    return task;
}

}  // namespace quadrant
