#pragma once
// The backends of the three outside services the game starts (game analytics, cloud
// services, app services), chosen once at set-up: the local ones unless a test put
// others in first.
#include <memory>

#include "engine/core/Engine.h"
#include "game/services/AppServicesSdk.h"
#include "game/services/CloudServices.h"
#include "game/services/GameAnalyticsSdk.h"

namespace quadrant {

class StartupServices : public engine::Service {
public:
    struct Backends {
        std::unique_ptr<GameAnalyticsSdk> analytics;
        std::unique_ptr<CloudServices> cloud;
        std::unique_ptr<AppServicesSdk> app;
    };

    // Adds the service with `backends`, the local backend for each one left empty. A
    // second call returns the service already installed, unchanged.
    static StartupServices& Install(engine::Engine& engine, Backends backends = {});
    // Nothing when none was installed: the game then starts no outside service.
    static StartupServices* Of(engine::Engine& engine) {
        return engine.GetService<StartupServices>();
    }

    GameAnalyticsSdk& Analytics() const { return *backends_.analytics; }
    CloudServices& Cloud() const { return *backends_.cloud; }
    AppServicesSdk& App() const { return *backends_.app; }

private:
    explicit StartupServices(Backends backends) : backends_(std::move(backends)) {}

    Backends backends_;
};

}  // namespace quadrant
