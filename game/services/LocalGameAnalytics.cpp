/*
 * Answers the authorization request within the call itself, and keeps a flag so that repeated
 * starts log their line once.
 */
#include "game/services/LocalGameAnalytics.h"

namespace quadrant {

void LocalGameAnalytics::RequestTrackingAuthorization(
    std::function<void(TrackingAuthorizationStatus)> listener) {
    if (listener)
        listener(TrackingAuthorizationStatus::NotDetermined);
}

void LocalGameAnalytics::Initialize() {
    if (started_)
        return;
    started_ = true;
    engine_.GetLog().Info(kStartedLine);
}

}  // namespace quadrant
