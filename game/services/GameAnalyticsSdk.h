#pragma once
// What the game asks of a game-analytics service: its start, and on platforms that
// require it, the player's app-tracking authorization first.
#include <functional>

namespace quadrant {

enum class TrackingAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class GameAnalyticsSdk {
public:
    virtual ~GameAnalyticsSdk() = default;

    // Whether this platform asks the player before an app may track them.
    virtual bool RequiresTrackingAuthorization() const = 0;
    // Asks the platform for the authorization; `listener` gets the answer.
    virtual void RequestTrackingAuthorization(
        std::function<void(TrackingAuthorizationStatus)> listener) = 0;
    // Starts the service.
    virtual void Initialize() = 0;
};

}  // namespace quadrant
