#pragma once
// The cloud-services backend of this build: it sends nothing anywhere and records
// nothing. Its start completes on the main thread in the frame's delayed actions, so
// whoever waits for it resumes a frame later, as with the real services; the start is
// one plain log line.
#include "engine/core/Engine.h"
#include "game/services/CloudServices.h"

namespace quadrant {

class LocalCloudServices : public CloudServices {
public:
    static constexpr const char* kStartedLine =
        "Cloud services started (local: nothing leaves this machine)";

    explicit LocalCloudServices(engine::Engine& engine) : engine_(engine) {}
    ServiceTask<CloudServicesOutcome> InitializeAsync() override;

private:
    engine::Engine& engine_;
};

}  // namespace quadrant
