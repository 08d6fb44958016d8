#pragma once
// What the game asks of an app-services SDK: an asynchronous check (and, where needed,
// fix) of what it depends on, and its switch for analytics collection.
#include "game/services/ServiceTask.h"

namespace quadrant {

enum class DependencyStatus { Available, Unavailable };

class AppServicesSdk {
public:
    virtual ~AppServicesSdk() = default;
    virtual ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // May be called from the thread that completed the dependency check.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace quadrant
