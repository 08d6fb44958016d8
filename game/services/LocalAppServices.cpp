#include "game/services/LocalAppServices.h"

namespace quadrant {

ServiceTask<DependencyStatus> LocalAppServices::CheckAndFixDependenciesAsync() {
    ServiceTask<DependencyStatus> task;
    engine_.Invoke(0.0f, [task]() mutable { task.Complete(DependencyStatus::Available); });
    return task;
}

void LocalAppServices::SetAnalyticsCollectionEnabled(bool enabled) {
    // The local backend completes its check on the main thread, so logging is safe here.
    if (enabled && !collecting_.exchange(true))
        engine_.GetLog().Info(kStartedLine);
    if (!enabled)
        collecting_ = false;
}

}  // namespace quadrant
