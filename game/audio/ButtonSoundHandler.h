#pragma once
// Gives the button or toggle on its own object a click sound, chosen in the scene.
#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"

namespace quadrant {

class ButtonSoundHandler : public engine::Component {
public:
    SoundManager::Sound sound = SoundManager::Sound::ButtonOnClick;
    // On a toggle (true) or a button (false).
    bool _isToogle = false;
    // On a toggle: sound when it turns on (true) or off (false).
    bool _isOnSound = true;

protected:
    void OnStart() override;
};

}  // namespace quadrant
