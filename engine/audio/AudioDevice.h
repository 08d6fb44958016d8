#pragma once
// What the engine asks of a sound output: voices that play clips with their settings, one
// listener, and a master volume. The real device mixes through the platform's audio; the
// null device plays nothing and records every request, for tests and headless runs.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Positions, velocities and directions are in the engine's world space: left-handed,
// +X right, +Y up, +Z forward.
//
// Settings of one playing voice. Flat voices sound the same wherever they are; spatial
// ones are placed in the world and fade with distance from the listener.
struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    // 0 plays flat at the listener, 1 fully placed in the world.
    float spatialBlend = 0.0f;
    // Full volume up to minDistance; with linear roll-off silent from maxDistance on.
    float minDistance = 1.0f;
    float maxDistance = 100.0f;
    bool linearRolloff = true;
    // Scales the pitch shift of moving voices; 0 turns it off.
    float dopplerLevel = 1.0f;
    // A muted voice keeps playing silently, so unmuting resumes where it has got to.
    bool muted = false;

    // Whether the device should place the voice in the world.
    bool IsPositioned() const { return spatial && spatialBlend >= 0.5f; }
};

// Names one voice for as long as it plays. Zero never names a voice.
struct VoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts a voice; an empty VoiceId when the clip is null or no voice can be had.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                         const VoiceParams& params) = 0;
    // Changes the settings of a playing voice (volume, mute, position...). Unknown or
    // finished voices are ignored, as by the calls below.
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice, bool paused) = 0;
    // True while the voice plays or is paused; false once it has finished or stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for voices that are not playing.
    virtual float PlaybackPosition(VoiceId voice) const = 0;
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward,
                             const glm::vec3& up, const glm::vec3& velocity) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Once a frame: forgets the voices that have finished.
    virtual void Tick() = 0;
    // Whether sound actually comes out.
    virtual bool IsReal() const = 0;
};

}  // namespace engine
