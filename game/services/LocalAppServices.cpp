#include "game/services/LocalAppServices.h"

namespace quadrant {

ServiceTask<DependencyStatus> LocalAppServices::CheckAndFixDependenciesAsync() {
    ServiceTask<DependencyStatus> task;
    engine_.Invoke(0.0f, [task]() mutable { task.Complete(DependencyStatus::Available); });
    return task;
}

void LocalAppServices::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    // Each start ends here. The local check completes on the main thread, so the log
    // line is written there.
    if (enabled)
        engine_.GetLog().Info(kStartedLine);
}

}  // namespace quadrant
