#pragma once
// Starts the platform's cloud services when first active and waits for them without
// holding up the frame. A refusal by their consent check is written to the log as a
// plain line and ends the start; any other failure goes to the log as an unhandled
// error of asynchronous work. Nothing follows a successful start.
#include "engine/core/Component.h"
#include "game/services/CloudServices.h"

namespace quadrant {

class CloudServicesStartup : public engine::Component {
protected:
    void OnStart() override;

private:
    engine::Routine WaitForStart(ServiceTask<CloudServicesOutcome> start);
};

}  // namespace quadrant
