#pragma once
// A sound emitter on an object: plays its clip on one voice (Play, Stop, Pause) and any
// number of overlapping one-shots besides. Spatial settings place the voices at the
// object, which the AudioSystem follows every frame. A source that is switched off or
// destroyed stops everything it plays. Without an AudioSystem in the engine it is silent.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // A muted source keeps playing silently, so unmuting goes on from where it is.
    bool mute = false;
    // Plays `clip` when the source first becomes active and enabled.
    bool playOnCreate = false;
    // 0 plays flat, 1 places the sound at the object.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f;

    // Starts `clip` from the beginning on the source's voice (restarting it if it plays).
    void Play();
    // Plays `oneShot` once on a voice of its own; plays overlap and mix.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The source's voice plays (one-shots do not count; paused does not count).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && IsPlayingOrPaused(); }
    // Seconds into the clip of the source's voice; 0 when it does not play.
    float Time() const;
    // One-shots still sounding.
    std::size_t OneShotCount() const;
    VoiceId Voice() const { return main_.id; }

    // Once a frame, by the AudioSystem: hands changed settings and positions to the
    // device and forgets finished voices. False once nothing plays any more.
    bool Sync(AudioDevice& device, float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playing {
        VoiceId id;
        float volumeScale = 1.0f;
        bool oneShot = false;
        VoiceParams sent;
    };

    VoiceParams ParamsFor(const Playing& voice, const glm::vec3& velocity) const;
    AudioDevice* Device() const;
    AudioSystem* System() const;
    bool IsPlayingOrPaused() const;
    // Starts a voice and tells the system there is something to follow.
    bool Start(const std::shared_ptr<const AudioClip>& sound, Playing& voice);
    void StopAll(AudioDevice* device);

    Playing main_;
    std::vector<Playing> oneShots_;
    glm::vec3 lastPosition_{0.0f};
    bool paused_ = false;
    bool playedOnCreate_ = false;
};

}  // namespace engine
