/*
 * Plays clips by giving each new voice a slot from a pool of reusable OpenAL sources and uploading
 * the clip's samples once into a buffer kept by clip address. A voice id is valid only while a
 * slot carries it; once the slot is released, calls with that id do nothing or return false or
 * zero. Methods that touch sources or the listener first make this device's context current. Tick
 * must be called regularly, as it releases finished voices and then deletes the buffers of clips
 * that have gone.
 */
#include "engine/platform/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
// The browser's OpenAL has no extension header. Its contexts never report the loopback,
// HRTF or per-source distance model extensions, so these names only let the code that
// asks for them compile.
#define AL_SOURCE_DISTANCE_MODEL 0x200
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCISRENDERFORMATSUPPORTEDSOFT = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/audio/SpatialAudio.h"

#if defined(QUADRANT_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace engine {
namespace {

// The engine's world is left-handed and OpenAL's right-handed; mirroring z maps one onto
// the other and keeps +X on the listener's right.
void SetVector(ALuint source, ALenum param, const glm::vec3& v) {
    alSource3f(source, param, v.x, v.y, -v.z);
}

// Copies the address byte by byte because C++ does not guarantee a cast from an object pointer to
// a function pointer. An unknown name yields null, so callers check the result before using it.
template <typename Function>
Function LoadAlcFunction(ALCdevice* device, const char* name) {
    void* address = alcGetProcAddress(device, name);
    Function function = nullptr;
    static_assert(sizeof(function) == sizeof(address));
    std::memcpy(&function, &address, sizeof(function));
    return function;
}

#if defined(QUADRANT_HAVE_ALSA)
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// While a sound card is looked for, OpenAL Soft and ALSA report every backend that
// finds none on stderr; the application prints one line of its own instead. OpenAL
// Soft reads its log level once, at its first call; a level set by the user is kept.
class QuietSoundSearch {
public:
    QuietSoundSearch() {
        OpenAlAudioDevice::PrepareOpen();
#if defined(QUADRANT_HAVE_ALSA)
        snd_lib_error_set_handler(IgnoreAlsaError);
#endif
    }
    ~QuietSoundSearch() {
#if defined(QUADRANT_HAVE_ALSA)
        // A null handler puts ALSA's default error output back, so the silence lasts only as long
        // as this object.
        snd_lib_error_set_handler(nullptr);
#endif
    }
    QuietSoundSearch(const QuietSoundSearch&) = delete;
    QuietSoundSearch& operator=(const QuietSoundSearch&) = delete;
};

std::vector<std::int16_t> ToPcm16(const AudioClip& clip) {
    std::vector<std::int16_t> pcm(std::max<std::size_t>(clip.FrameCount(), 1), 0);
    const std::vector<float>& samples = clip.Samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        pcm[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

}  // namespace

struct OpenAlAudioDevice::Impl {
    struct Buffer {
        // Weak, so that the cache does not keep a clip alive; expiry tells Tick() that the buffer
        // can go.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    struct Slot {
        ALuint source = 0;
        std::uint32_t voice = 0;  // 0 while free
        std::uint64_t started = 0;
        // Holds the clip while the voice lasts, which also stops Tick() from deleting a buffer
        // that is still attached to this source.
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool perSourceDistanceModel = false;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    // Grows up to kMaxVoices and never shrinks before destruction. Adding a slot may move the
    // others, so a Slot pointer must not be kept across a call to FreeSlot().
    std::vector<Slot> slots;
    // Kept in engine coordinates, without the mirrored z, because Apply() hands both listener
    // values to DopplerPitch().
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerVelocity{0.0f};
    std::uint32_t nextVoice = 1;
    std::uint64_t playCount = 0;

    // The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources
    // are detached and deleted first. The context then stops being current before it is destroyed,
    // and the device closes last. This also cleans up after a failed open, when the context or
    // even the device may be null.
    ~Impl() {
        MakeCurrent();
        for (Slot& slot : slots) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            alDeleteSources(1, &slot.source);
        }
        for (auto& [clip, entry] : buffers)
            alDeleteBuffers(1, &entry.buffer);
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        if (context != nullptr)
            alcDestroyContext(context);
        if (device != nullptr)
            alcCloseDevice(device);
    }

    // The current context is global to the process; several devices may exist (tests).
    void MakeCurrent() const {
        if (context != nullptr && alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    // Null attributes ask for the default context settings. On failure it only returns false and
    // leaves the clean-up to the destructor.
    bool Init(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
            return false;
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
        // The Doppler shift is worked out per voice (each has its own level), not by OpenAL.
        alDopplerFactor(0.0f);
        // Without this extension all placed voices keep the linear model set above, whatever their
        // linearRolloff says.
        if (alIsExtensionPresent("AL_EXT_SOURCE_DISTANCE_MODEL") == AL_TRUE) {
            alEnable(AL_SOURCE_DISTANCE_MODEL);
            perSourceDistanceModel = true;
        }
        return true;
    }

    // Returns the cached buffer only if the entry still refers to this very clip, since an address
    // can be used again after a clip is freed. In that case the old buffer name is refilled; no
    // source can have it attached, because a slot using the old clip would have kept that clip
    // alive.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        Buffer& entry = buffers[clip.get()];
        if (entry.buffer != 0 && entry.clip.lock() == clip)
            return entry.buffer;
        // A new clip, or a new clip at the address of one that has gone.
        if (entry.buffer == 0)
            alGenBuffers(1, &entry.buffer);
        const std::vector<std::int16_t> pcm = ToPcm16(*clip);
        alBufferData(entry.buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
        entry.clip = clip;
        return entry.buffer;
    }

    ALint State(const Slot& slot) const {
        ALint state = AL_STOPPED;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Frees the slot but keeps its source for the next voice. The stop comes first because OpenAL
    // rejects a buffer change on a playing or paused source.
    void Release(Slot& slot) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        slot.voice = 0;
        slot.clip.reset();
    }

    Slot* Find(VoiceId voice) {
        // An empty id must be turned away here, as its value 0 would match the first free slot.
        if (!voice)
            return nullptr;
        for (Slot& slot : slots) {
            if (slot.voice == voice.value)
                return &slot;
        }
        return nullptr;
    }

    const Slot* Find(VoiceId voice) const { return const_cast<Impl*>(this)->Find(voice); }

    // A free source: a finished one, a new one, or the oldest one-shot. Loops (music) are
    // never taken away.
    Slot* FreeSlot() {
        for (Slot& slot : slots) {
            if (slot.voice == 0)
                return &slot;
            if (State(slot) == AL_STOPPED) {
                Release(slot);
                return &slot;
            }
        }
        if (slots.size() < static_cast<std::size_t>(kMaxVoices)) {
            ALuint source = 0;
            // Clears any earlier error, so the check below reports only whether this source could
            // be created. If it could not, the search falls through to taking over a voice.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                slots.push_back(Slot{source});
                return &slots.back();
            }
        }
        // With start numbers 3 (a loop), 5 and 7, the voice numbered 5 is taken. Paused one-shots
        // count too. If every slot holds a loop the result is null and Play() gives up.
        Slot* oldest = nullptr;
        for (Slot& slot : slots) {
            if (!slot.params.loop && (oldest == nullptr || slot.started < oldest->started))
                oldest = &slot;
        }
        if (oldest != nullptr)
            Release(*oldest);
        return oldest;
    }

    // Writes the slot's parameters to its source. Sources are reused and keep their old settings,
    // so both branches below must set whatever the other one changes.
    void Apply(const Slot& slot) const {
        const VoiceParams& p = slot.params;
        const ALuint s = slot.source;
        // A muted voice plays on at zero gain, so its position keeps advancing and unmuting does
        // not restart it.
        alSourcef(s, AL_GAIN, p.muted ? 0.0f : std::max(p.volume, 0.0f));
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        const float doppler = DopplerPitch(p, listenerPosition, listenerVelocity);
        alSourcef(s, AL_PITCH, std::clamp(p.pitch * doppler, 0.01f, 8.0f));
        if (p.IsPositioned()) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            SetVector(s, AL_POSITION, p.position);
            SetVector(s, AL_VELOCITY, p.velocity);
            // Keeps the reference distance above zero and the maximum no smaller than it: a
            // minimum of 5 with a maximum of 2 gives 5 for both.
            const float near = std::max(p.minDistance, 0.0001f);
            alSourcef(s, AL_REFERENCE_DISTANCE, near);
            alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, near));
            alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
            if (perSourceDistanceModel) {
                // With a minimum of 2 and a maximum of 10, a source 6 away has gain 1 - 4/8 = 0.5
                // in the linear model and 2/(2 + 4), about 0.33, in the inverse one.
                alSourcei(
                    s, AL_DISTANCE_MODEL,
                    p.linearRolloff ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
            }
        } else {
            // Flat: sits on the listener, never fades with distance, centred.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

void OpenAlAudioDevice::PrepareOpen() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // a level the user set stays
#endif
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    auto impl = std::make_unique<Impl>();
    {
        // Limited to this block, so that ALSA's messages return as soon as the device search is
        // over.
        QuietSoundSearch quiet;
        impl->device = alcOpenDevice(nullptr);
    }
    if (impl->device == nullptr || !impl->Init(nullptr))
        return nullptr;
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
    // Asked with a null device, because these functions are needed before a loopback device
    // exists.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return nullptr;
    const auto open =
        LoadAlcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    const auto supported = LoadAlcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        nullptr, "alcIsRenderFormatSupportedSOFT");
    const auto render = LoadAlcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (open == nullptr || supported == nullptr || render == nullptr)
        return nullptr;

    auto impl = std::make_unique<Impl>();
    impl->device = open(nullptr);
    if (impl->device == nullptr ||
        supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        return nullptr;
    }
    impl->renderSamples = render;
    // Pairs of name and value; the list must end with the single 0 added below, after the optional
    // pair.
    std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
    // Plain stereo panning: head-related filtering would colour what a test measures.
    if (alcIsExtensionPresent(impl->device, "ALC_SOFT_HRTF") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    if (!impl->Init(attributes.data()))
        return nullptr;
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

VoiceId OpenAlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                const VoiceParams& params) {
    if (!clip)
        return {};
    impl_->MakeCurrent();
    const ALuint buffer = impl_->BufferFor(clip);
    Impl::Slot* slot = impl_->FreeSlot();
    if (slot == nullptr)
        return {};
    slot->voice = impl_->nextVoice++;
    // Voice number 0 marks a free slot, so the counter skips it when it wraps round.
    if (impl_->nextVoice == 0)
        impl_->nextVoice = 1;
    slot->started = impl_->playCount++;
    slot->clip = clip;
    slot->params = params;
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Applied before playback starts, so the first samples already have the right gain, pitch and
    // place.
    impl_->Apply(*slot);
    alSourcePlay(slot->source);
    return VoiceId{slot->voice};
}

void OpenAlAudioDevice::Update(VoiceId voice, const VoiceParams& params) {
    impl_->MakeCurrent();
    Impl::Slot* slot = impl_->Find(voice);
    if (slot == nullptr)
        return;
    slot->params = params;
    impl_->Apply(*slot);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    impl_->MakeCurrent();
    if (Impl::Slot* slot = impl_->Find(voice))
        impl_->Release(*slot);
}

void OpenAlAudioDevice::Pause(VoiceId voice, bool paused) {
    impl_->MakeCurrent();
    Impl::Slot* slot = impl_->Find(voice);
    if (slot == nullptr)
        return;
    // The state is checked because alSourcePlay restarts a source that is already playing and
    // would replay one that has finished; only a paused source resumes where it was.
    const ALint state = impl_->State(*slot);
    if (paused && state == AL_PLAYING)
        alSourcePause(slot->source);
    if (!paused && state == AL_PAUSED)
        alSourcePlay(slot->source);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    impl_->MakeCurrent();
    const Impl::Slot* slot = impl_->Find(voice);
    if (slot == nullptr)
        return false;
    const ALint state = impl_->State(*slot);
    // A paused voice counts as playing, so it still reports its position.
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlAudioDevice::PlaybackPosition(VoiceId voice) const {
    // This check also makes the context current and ensures that Find() below does not return
    // null.
    if (!IsPlaying(voice))
        return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(impl_->Find(voice)->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                    const glm::vec3& up, const glm::vec3& velocity) {
    impl_->MakeCurrent();
    impl_->listenerPosition = position;
    impl_->listenerVelocity = velocity;
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
    // OpenAL expects the forward vector followed by the up vector; z is mirrored in both, as it is
    // for sources.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // The Doppler pitch of placed voices depends on the listener.
    for (const Impl::Slot& slot : impl_->slots) {
        if (slot.voice != 0 && slot.params.IsPositioned())
            impl_->Apply(slot);
    }
}

void OpenAlAudioDevice::SetMasterVolume(float volume) {
    impl_->MakeCurrent();
    alListenerf(AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudioDevice::Tick() {
    impl_->MakeCurrent();
    // Releasing comes first because a slot may be the last holder of its clip; the clip then
    // expires in time for the loop below to delete its buffer in the same call.
    for (Impl::Slot& slot : impl_->slots) {
        if (slot.voice != 0 && impl_->State(slot) == AL_STOPPED)
            impl_->Release(slot);
    }
    // Buffers of clips nobody holds any more; no source uses them after Release().
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlAudioDevice::IsLoopback() const {
    return impl_->renderSamples != nullptr;
}

std::vector<float> OpenAlAudioDevice::RenderLoopback(int frames) {
    if (!IsLoopback() || frames <= 0)
        return {};
    // Two floats per frame, left and right: 480 frames need 960 values.
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2, 0.0f);
    impl_->renderSamples(impl_->device, samples.data(), frames);
    return samples;
}

}  // namespace engine
