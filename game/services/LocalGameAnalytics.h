#pragma once
// The game-analytics backend of this build: it sends nothing anywhere and records
// nothing; its start is one plain log line. This platform asks for no app-tracking
// authorization.
#include "engine/core/Engine.h"
#include "game/services/GameAnalyticsSdk.h"

namespace quadrant {

class LocalGameAnalytics : public GameAnalyticsSdk {
public:
    static constexpr const char* kStartedLine =
        "Game analytics started (local: nothing leaves this machine)";

    explicit LocalGameAnalytics(engine::Engine& engine) : engine_(engine) {}

    bool RequiresTrackingAuthorization() const override { return false; }
    // Never asked on this platform; answers "not determined" at once.
    void RequestTrackingAuthorization(
        std::function<void(TrackingAuthorizationStatus)> listener) override;
    void Initialize() override;
    bool Started() const { return started_; }

private:
    engine::Engine& engine_;
    bool started_ = false;
};

}  // namespace quadrant
