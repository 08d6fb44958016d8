#pragma once
// A sound device that plays nothing. It keeps the voices it was asked for, runs them on a
// clock that only moves when Advance() is called, and writes every request down in order,
// so tests can check what the game asked to hear and headless runs stay silent.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct ListenerState {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};
};

// One call made to the device.
struct AudioRequest {
    enum class Kind { Play, Update, Stop, Pause, Listener, MasterVolume };
    Kind kind = Kind::Play;
    // The device clock when the call was made.
    double time = 0.0;
    VoiceId voice;
    // The clip of the voice concerned; empty for listener and volume calls.
    std::string clip;
    VoiceParams params;
    bool paused = false;
    ListenerState listener;
    float masterVolume = 1.0f;
};

class NullAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0.0;
        bool paused = false;
        bool finished = false;
    };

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
    bool IsReal() const override { return false; }

    // Moves the clock: playing voices advance by seconds x pitch; one-shots that reach the
    // end of their clip finish, loops wrap round.
    void Advance(double seconds);
    double Time() const { return time_; }

    const std::vector<AudioRequest>& Requests() const { return requests_; }
    // Only the Play requests, in order.
    std::vector<AudioRequest> Plays() const;
    void ClearRequests() { requests_.clear(); }

    // A voice not yet forgotten by Tick() or Stop(); null otherwise.
    const Voice* Find(VoiceId voice) const;
    // Voices playing or paused.
    std::size_t ActiveVoiceCount() const;
    // How loud the voice would be heard: volume x master volume x distance gain; 0 when
    // muted, paused or finished.
    float AudibleGain(VoiceId voice) const;
    const ListenerState& Listener() const { return listener_; }
    float MasterVolume() const { return masterVolume_; }

private:
    AudioRequest Record(AudioRequest::Kind kind, VoiceId voice);
    Voice* FindMutable(VoiceId voice);

    std::unordered_map<std::uint32_t, Voice> voices_;
    std::vector<AudioRequest> requests_;
    ListenerState listener_;
    float masterVolume_ = 1.0f;
    double time_ = 0.0;
    std::uint32_t nextVoice_ = 1;
};

}  // namespace engine
