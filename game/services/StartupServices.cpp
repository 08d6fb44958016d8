/*
 * Fills each empty backend slot with its local version and passes ownership of the finished
 * service to the engine.
 */
#include "game/services/StartupServices.h"

#include "game/services/LocalAppServices.h"
#include "game/services/LocalCloudServices.h"
#include "game/services/LocalGameAnalytics.h"

namespace quadrant {

StartupServices& StartupServices::Install(engine::Engine& engine, Backends backends) {
    if (StartupServices* existing = Of(engine))
        return *existing;
    // The accessors dereference the three pointers unchecked, so none may stay null.
    if (!backends.analytics)
        backends.analytics = std::make_unique<LocalGameAnalytics>(engine);
    if (!backends.cloud)
        backends.cloud = std::make_unique<LocalCloudServices>(engine);
    if (!backends.app)
        backends.app = std::make_unique<LocalAppServices>(engine);
    // Uses plain new because make_unique cannot reach the private constructor.
    return engine.AddService(
        std::unique_ptr<StartupServices>(new StartupServices(std::move(backends))));
}

}  // namespace quadrant
