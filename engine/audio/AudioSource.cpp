/*
 * Keeps the voices one source has started and brings them up to date with the source's fields and
 * place. Play and PlayOneShot go through Start, which asks the device for a voice and has the
 * AudioSystem track the source. From then on the system calls Sync each frame until it returns
 * false. Each voice remembers the settings last sent, so Sync can tell what changed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Compares every field of VoiceParams exactly. A field added there must be added here too, or a
// change to it alone would not reach the device.
bool SameParams(const VoiceParams& a, const VoiceParams& b) {
    return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop &&
           a.spatial == b.spatial && a.position == b.position && a.velocity == b.velocity &&
           a.spatialBlend == b.spatialBlend && a.minDistance == b.minDistance &&
           a.maxDistance == b.maxDistance && a.linearRolloff == b.linearRolloff &&
           a.dopplerLevel == b.dopplerLevel && a.muted == b.muted;
}

}  // namespace

AudioSystem* AudioSource::System() const {
    return AudioSystem::Find(GetEngine());
}

AudioDevice* AudioSource::Device() const {
    AudioSystem* system = System();
    return system != nullptr ? &system->Device() : nullptr;
}

// Builds the settings from the source's current fields, so edits to them take effect at the next
// Sync. A one-shot ignores loop, since it would otherwise not end.
VoiceParams AudioSource::ParamsFor(const Playing& voice, const glm::vec3& velocity) const {
    VoiceParams p;
    p.volume = std::max(volume, 0.0f) * voice.volumeScale;
    p.pitch = pitch;
    p.loop = !voice.oneShot && loop;
    p.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    p.spatial = p.spatialBlend > 0.0f;
    // Flat voices carry no place, so a moving object does not keep updating them.
    if (p.spatial) {
        p.position = GetTransform().Position();
        p.velocity = velocity;
    }
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.linearRolloff = rolloffMode == AudioRolloffMode::Linear;
    p.dopplerLevel = dopplerLevel;
    p.muted = mute;
    return p;
}

bool AudioSource::Start(const std::shared_ptr<const AudioClip>& sound, Playing& voice) {
    AudioSystem* system = System();
    if (system == nullptr || !sound || !IsActiveAndEnabled())
        return false;
    // Taken before the new voice exists. Sync updates lastPosition_ only while something plays, so
    // after silence it is stale: a source moved 100 units meanwhile would seem to cover them in
    // one frame. If other voices still play, the position is left alone so their next velocity
    // stays right.
    const bool wasSilent = !main_.id && oneShots_.empty();
    voice.sent = ParamsFor(voice, glm::vec3(0.0f));
    voice.id = system->Device().Play(sound, voice.sent);
    if (!voice.id)
        return false;
    if (wasSilent)
        lastPosition_ = GetTransform().Position();
    system->Track(*this);
    return true;
}

void AudioSource::Play() {
    if (AudioDevice* device = Device(); device != nullptr && main_.id)
        device->Stop(main_.id);
    // Cleared before Start, so a failed start leaves the source silent instead of holding a
    // stopped voice's id.
    main_ = Playing{};
    paused_ = false;
    Playing voice;
    if (Start(clip, voice))
        main_ = voice;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    Playing voice;
    voice.oneShot = true;
    voice.volumeScale = std::max(volumeScale, 0.0f);
    if (Start(oneShot, voice))
        oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    StopAll(Device());
}

// The source's own state is reset even without a device, so no old ids are left behind.
void AudioSource::StopAll(AudioDevice* device) {
    if (device != nullptr) {
        if (main_.id)
            device->Stop(main_.id);
        for (const Playing& v : oneShots_)
            device->Stop(v.id);
    }
    main_ = Playing{};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    AudioDevice* device = Device();
    if (device == nullptr || !IsPlayingOrPaused())
        return;
    paused_ = true;
    device->Pause(main_.id, true);
    for (const Playing& v : oneShots_)
        device->Pause(v.id, true);
}

void AudioSource::UnPause() {
    AudioDevice* device = Device();
    if (device == nullptr || !paused_)
        return;
    paused_ = false;
    device->Pause(main_.id, false);
    for (const Playing& v : oneShots_)
        device->Pause(v.id, false);
}

// The device counts a paused voice as playing, which is why IsPlaying() also looks at paused_.
bool AudioSource::IsPlayingOrPaused() const {
    const AudioDevice* device = Device();
    return device != nullptr && main_.id && device->IsPlaying(main_.id);
}

bool AudioSource::IsPlaying() const {
    return !paused_ && IsPlayingOrPaused();
}

float AudioSource::Time() const {
    const AudioDevice* device = Device();
    return device != nullptr && main_.id ? device->PlaybackPosition(main_.id) : 0.0f;
}

// Asks the device, because finished one-shots stay in the list until the next Sync.
std::size_t AudioSource::OneShotCount() const {
    const AudioDevice* device = Device();
    if (device == nullptr)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(oneShots_.begin(), oneShots_.end(),
                      [device](const Playing& v) { return device->IsPlaying(v.id); }));
}

// Finished voices go first, so no settings are worked out for them and the return value counts
// only live ones.
bool AudioSource::Sync(AudioDevice& device, float deltaSeconds) {
    std::erase_if(oneShots_, [&device](const Playing& v) { return !device.IsPlaying(v.id); });
    if (main_.id && !device.IsPlaying(main_.id)) {
        main_ = Playing{};
        paused_ = false;
    }
    if (!main_.id && oneShots_.empty())
        return false;
    const glm::vec3 position = GetTransform().Position();
    // Moving 0.5 units in 0.1 seconds gives 5 units a second; a frame of zero length gives no
    // velocity instead of a division by zero. When a spatial source halts, its velocity drops to
    // zero, which is sent once as a change before updates cease.
    const glm::vec3 velocity =
        deltaSeconds > 0.0f ? (position - lastPosition_) / deltaSeconds : glm::vec3(0.0f);
    lastPosition_ = position;
    // Only what changed goes to the device: a still source costs nothing per frame.
    const auto push = [&](Playing& v) {
        const VoiceParams now = ParamsFor(v, velocity);
        if (!SameParams(now, v.sent)) {
            device.Update(v.id, now);
            v.sent = now;
        }
    };
    if (main_.id)
        push(main_);
    for (Playing& v : oneShots_)
        push(v);
    return true;
}

void AudioSource::OnEnable() {
    if (playOnCreate && !playedOnCreate_) {
        // Set before playing and not reset, so switching the source off and on again does not
        // replay the clip.
        playedOnCreate_ = true;
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAll(Device());
}

void AudioSource::OnDestroy() {
    StopAll(Device());
}

}  // namespace engine
