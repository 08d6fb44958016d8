#pragma once
// The app-services backend of this build: it sends nothing anywhere and records
// nothing. Its dependency check finds everything in place and completes on the main
// thread in the frame's delayed actions; switching analytics collection on is its
// start, one plain log line.
#include <atomic>

#include "engine/core/Engine.h"
#include "game/services/AppServicesSdk.h"

namespace quadrant {

class LocalAppServices : public AppServicesSdk {
public:
    static constexpr const char* kStartedLine =
        "App services started, analytics collection on (local: nothing leaves this machine)";

    explicit LocalAppServices(engine::Engine& engine) : engine_(engine) {}
    ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool AnalyticsCollectionEnabled() const { return collecting_; }

private:
    engine::Engine& engine_;
    std::atomic<bool> collecting_{false};
};

}  // namespace quadrant
