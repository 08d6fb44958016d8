#pragma once
// Starts the app-services SDK when first active: it asks the SDK to check and, where
// needed, fix its dependencies, and when that check finishes, whatever its outcome,
// switches analytics collection on. The continuation may run on the SDK's worker
// thread, so it does nothing else.
#include "engine/core/Component.h"

namespace quadrant {

class AppServicesManager : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace quadrant
