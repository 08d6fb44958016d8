/*
 * Simulates voices in a map keyed by id and logs the requests it accepts. Play adds a voice,
 * Advance moves its position and marks it finished at the end of its clip, and Tick or Stop
 * removes it. Between finishing and the next Tick a voice can still be found but no longer counts
 * as playing. Requests are built by Record, which copies the clock, listener and master volume of
 * that moment.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/audio/SpatialAudio.h"

namespace engine {

// Only builds the entry; the caller fills in the settings and appends it. The clip's name is
// looked up in the map, so the voice must be there at the time of the call.
AudioRequest NullAudioDevice::Record(AudioRequest::Kind kind, VoiceId voice) {
    AudioRequest request;
    request.kind = kind;
    request.time = time_;
    request.voice = voice;
    if (const Voice* known = Find(voice); known != nullptr && known->clip) {
        request.clip = known->clip->Name();
    }
    request.listener = listener_;
    request.masterVolume = masterVolume_;
    return request;
}

VoiceId NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                              const VoiceParams& params) {
    if (!clip)
        return {};
    // Ids count up from 1, so zero stays free for "no voice" and a stopped voice's id is not
    // handed to the next one.
    const VoiceId id{nextVoice_++};
    // Stored before Record, which needs the entry to find the clip's name.
    voices_[id.value] = Voice{clip, params};
    AudioRequest request = Record(AudioRequest::Kind::Play, id);
    request.params = params;
    requests_.push_back(std::move(request));
    return id;
}

void NullAudioDevice::Update(VoiceId voice, const VoiceParams& params) {
    Voice* known = FindMutable(voice);
    if (known == nullptr || known->finished)
        return;
    known->params = params;
    AudioRequest request = Record(AudioRequest::Kind::Update, voice);
    request.params = params;
    requests_.push_back(std::move(request));
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (FindMutable(voice) == nullptr)
        return;
    // Logged before the erase, or the request would have no clip name.
    requests_.push_back(Record(AudioRequest::Kind::Stop, voice));
    voices_.erase(voice.value);
}

void NullAudioDevice::Pause(VoiceId voice, bool paused) {
    Voice* known = FindMutable(voice);
    if (known == nullptr || known->finished)
        return;
    known->paused = paused;
    AudioRequest request = Record(AudioRequest::Kind::Pause, voice);
    request.params = known->params;
    request.paused = paused;
    requests_.push_back(std::move(request));
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* known = Find(voice);
    return known != nullptr && !known->finished;
}

float NullAudioDevice::PlaybackPosition(VoiceId voice) const {
    const Voice* known = Find(voice);
    return known != nullptr && !known->finished ? static_cast<float>(known->position) : 0.0f;
}

void NullAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                  const glm::vec3& up, const glm::vec3& velocity) {
    // Set first, so the logged request carries the new pose.
    listener_ = ListenerState{position, forward, up, velocity};
    requests_.push_back(Record(AudioRequest::Kind::Listener, {}));
}

void NullAudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::max(volume, 0.0f);
    requests_.push_back(Record(AudioRequest::Kind::MasterVolume, {}));
}

void NullAudioDevice::Tick() {
    std::erase_if(voices_, [](const auto& entry) { return entry.second.finished; });
}

void NullAudioDevice::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with negative steps.
    if (!(seconds >= 0.0))
        return;
    time_ += seconds;
    for (auto& [id, voice] : voices_) {
        if (voice.paused || voice.finished)
            continue;
        const double length =
            static_cast<double>(voice.clip->FrameCount()) / voice.clip->SampleRate();
        // Within half a sample of the end counts as the end, so steps that add up to the
        // clip's length in decimal finish it despite binary rounding.
        const double halfSample = 0.5 / voice.clip->SampleRate();
        // At pitch 2, a step of 0.1 seconds moves the voice 0.2 seconds; a negative pitch holds it
        // still.
        voice.position += seconds * std::max(voice.params.pitch, 0.0f);
        // An empty clip has length 0, which fmod cannot divide by, so even a looping one takes the
        // other branch and finishes at once.
        if (voice.params.loop && length > 0.0) {
            // With a clip of 1 second, 1.05 wraps to 0.05. A position a hair under 1 is pushed
            // over the end by the half sample, wraps, and comes out slightly below zero after the
            // subtraction, so the next line lifts it to 0.
            voice.position = std::fmod(voice.position + halfSample, length) - halfSample;
            voice.position = std::max(voice.position, 0.0);
        } else if (voice.position >= length - halfSample) {
            voice.position = length;
            // The entry stays until Tick(), since erasing here would break the loop over the map.
            voice.finished = true;
        }
    }
}

std::vector<AudioRequest> NullAudioDevice::Plays() const {
    std::vector<AudioRequest> plays;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(plays),
                 [](const AudioRequest& r) { return r.kind == AudioRequest::Kind::Play; });
    return plays;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    const auto found = voices_.find(voice.value);
    return found != voices_.end() ? &found->second : nullptr;
}

// The pointer stays good while other voices are added, but not once Stop() or Tick() erases this
// one.
NullAudioDevice::Voice* NullAudioDevice::FindMutable(VoiceId voice) {
    const auto found = voices_.find(voice.value);
    return found != voices_.end() ? &found->second : nullptr;
}

std::size_t NullAudioDevice::ActiveVoiceCount() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const auto& e) { return !e.second.finished; }));
}

// Uses the listener position last set, so the result can change without any update to the voice.
float NullAudioDevice::AudibleGain(VoiceId voice) const {
    const Voice* known = Find(voice);
    if (known == nullptr || known->finished || known->paused || known->params.muted)
        return 0.0f;
    return std::max(known->params.volume, 0.0f) * masterVolume_ *
           DistanceGain(known->params, listener_.position);
}

}  // namespace engine
