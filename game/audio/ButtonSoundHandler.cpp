/*
 * Hands the button or toggle on this object to SoundManager at start; if the component chosen by
 * `_isToogle` is absent, nothing is attached.
 */
#include "game/audio/ButtonSoundHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace quadrant {

void ButtonSoundHandler::OnStart() {
    if (_isToogle) {
        if (auto* toggle = GetObject().GetComponent<engine::Toggle>())
            SoundManager::AddToogleSounds(*toggle, sound, _isOnSound);
        return;
    }
    if (auto* button = GetObject().GetComponent<engine::Button>())
        SoundManager::AddButtonSounds(*button, sound);
}

}  // namespace quadrant
