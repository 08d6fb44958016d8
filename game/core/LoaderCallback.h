#pragma once
// In the loading scene: on its first frame it starts the pending scene load.
#include "engine/core/Engine.h"

namespace quadrant {

class LoaderCallback : public engine::Component {
public:
    bool isFirstUpdate = true;

protected:
    void OnUpdate() override;
};

}  // namespace quadrant
