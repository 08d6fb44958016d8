#pragma once
// The engine's sound service: owns the sound device and, once a frame after the late
// updates, moves every playing source's voices and the listener to where their objects
// are now, then lets the device forget finished voices. The listener is the enabled
// AudioListener, or else the object named "Main Camera".
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public Service {
public:
    static constexpr const char* kMainCameraName = "Main Camera";

    AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);

    // Installs the service with `device` (a null one when empty). The first install
    // wins: a later call returns the system already there and drops its device.
    static AudioSystem& Install(Engine& engine, std::unique_ptr<AudioDevice> device);
    static AudioSystem* Find(Engine& engine) { return engine.GetService<AudioSystem>(); }

    AudioDevice& Device() { return *device_; }

    // By the components: a source that started a voice, listeners while enabled.
    void Track(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    // Sources followed by the last pass.
    std::size_t PlayingSourceCount() const { return sources_.size(); }

    // The frame's pass (an AfterLateUpdate hook).
    void Sync();

private:
    void SyncListener(float deltaSeconds);
    Object* ListenerObject();

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    Ref<Object> mainCamera_;
    Ref<Object> heardFrom_;  // the listener's object at the last pass
    ListenerState sent_;
    bool listenerSent_ = false;
};

}  // namespace engine
