#pragma once
// What the game asks of the platform's cloud services: their asynchronous start, which
// may fail, among other reasons because a consent check refused it.
#include <optional>
#include <string>

#include "game/services/ServiceTask.h"

namespace quadrant {

struct CloudServicesError {
    enum class Kind { ConsentCheck, Other };
    Kind kind = Kind::Other;
    std::string message;
};

// Nothing when the services started, else why they did not.
using CloudServicesOutcome = std::optional<CloudServicesError>;

class CloudServices {
public:
    virtual ~CloudServices() = default;
    virtual ServiceTask<CloudServicesOutcome> InitializeAsync() = 0;
};

}  // namespace quadrant
