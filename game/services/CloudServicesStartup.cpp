/*
 * Polls the start's task once a frame in a routine and logs a failure by its kind; without startup
 * services nothing runs.
 */
#include "game/services/CloudServicesStartup.h"

#include "engine/core/Engine.h"
#include "game/services/StartupServices.h"

namespace quadrant {

void CloudServicesStartup::OnStart() {
    if (StartupServices* services = StartupServices::Of(GetEngine()))
        StartRoutine(WaitForStart(services->Cloud().InitializeAsync()));
}

// The task comes by value, so the routine keeps its own copy across the frames it waits.
engine::Routine CloudServicesStartup::WaitForStart(ServiceTask<CloudServicesOutcome> start) {
    while (!start.IsDone())
        co_await engine::NextFrame{};
    const CloudServicesOutcome outcome = start.Result();
    if (!outcome)
        co_return;
    if (outcome->kind == CloudServicesError::Kind::ConsentCheck)
        GetEngine().GetLog().Info(outcome->message);
    else
        GetEngine().GetLog().Error("Unhandled error in asynchronous work: " + outcome->message);
}

}  // namespace quadrant
