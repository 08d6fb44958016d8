#pragma once
// Where sound is heard from: put it on the camera. While it is enabled the AudioSystem
// hears from its object's position and facing; the first enabled listener wins.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
