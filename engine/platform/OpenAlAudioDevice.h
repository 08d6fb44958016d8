#pragma once
// Sound through OpenAL Soft. Clips are uploaded once into buffers and played on a pool of
// sources. Besides the normal device that plays to the sound card, a loopback device
// mixes on request into memory, so tests can hear exactly what a player would without
// waiting in real time.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
public:
    // The default output; null when there is no sound card (the caller then goes on with
    // a NullAudioDevice).
    static std::unique_ptr<OpenAlAudioDevice> Open();
    // Sets what Open() sets in the environment to keep the search for a sound card
    // quiet. Open() may run beside other start-up work on another thread; calling this
    // first on the main thread keeps the environment unchanged while others read it.
    static void PrepareOpen();
    // A device that renders stereo float samples at sampleRate only when asked; null when
    // the library lacks loopback support.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate);

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    float PlaybackPosition(VoiceId voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
                     const glm::vec3& velocity) override;
    void SetMasterVolume(float volume) override;
    void Tick() override;
    bool IsReal() const override { return true; }

    bool IsLoopback() const;
    // Mixes the next `frames` frames of a loopback device: left/right interleaved. Empty
    // for a normal device.
    std::vector<float> RenderLoopback(int frames);
    // Voices that can play at once; beyond it the oldest one-shot makes room.
    static constexpr int kMaxVoices = 48;

private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
