/*
 * Registers the listener with the engine's AudioSystem while it is enabled, and does nothing when
 * there is no system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Find(GetEngine()))
        system->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find(GetEngine()))
        system->RemoveListener(*this);
}

}  // namespace engine
