#pragma once
// A cloud-services backend for tests: its start fails a frame later with the given
// error, by default the consent-check refusal.
#include "engine/core/Engine.h"
#include "game/services/CloudServices.h"

namespace quadrant {

class FailingCloudServices : public CloudServices {
public:
    static constexpr const char* kConsentRefusal =
        "Cloud services refused to start: the player's consent could not be confirmed";

    explicit FailingCloudServices(
        engine::Engine& engine,
        CloudServicesError error = {CloudServicesError::Kind::ConsentCheck, kConsentRefusal})
        : engine_(engine), error_(std::move(error)) {}
    ServiceTask<CloudServicesOutcome> InitializeAsync() override;

private:
    engine::Engine& engine_;
    CloudServicesError error_;
};

}  // namespace quadrant
