#include "game/services/GameAnalyticsStartup.h"

namespace quadrant {

void StartGameAnalytics(GameAnalyticsSdk& analytics) {
    if (!analytics.RequiresTrackingAuthorization()) {
        analytics.Initialize();
        return;
    }
    // Not determined, restricted, denied or authorized: the service starts on each.
    analytics.RequestTrackingAuthorization(
        [&analytics](TrackingAuthorizationStatus) { analytics.Initialize(); });
}

}  // namespace quadrant
