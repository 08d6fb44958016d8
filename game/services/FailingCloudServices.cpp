/*
 * Completes a captured copy of the returned task from a delayed call, so both share state.
 */
#include "game/services/FailingCloudServices.h"

namespace quadrant {

ServiceTask<CloudServicesOutcome> FailingCloudServices::InitializeAsync() {
    ServiceTask<CloudServicesOutcome> task;
    engine_.Invoke(0.0f, [task, error = error_]() mutable { task.Complete(error); });
    return task;
}

}  // namespace quadrant
