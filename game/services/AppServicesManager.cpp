#include "game/services/AppServicesManager.h"

#include "engine/core/Engine.h"
#include "game/services/StartupServices.h"

namespace quadrant {

void AppServicesManager::OnStart() {
    StartupServices* services = StartupServices::Of(GetEngine());
    if (!services)
        return;
    // The SDK outlives this component: it belongs to the engine's services.
    AppServicesSdk& app = services->App();
    app.CheckAndFixDependenciesAsync().ContinueWith(
        [&app](const DependencyStatus&) { app.SetAnalyticsCollectionEnabled(true); });
}

}  // namespace quadrant
