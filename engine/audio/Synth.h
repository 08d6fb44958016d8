#pragma once
// A small deterministic synthesiser. The game makes all of its sounds and music in code,
// so the build needs no binary assets; the same calls give the same samples every time
// (noise comes from a seeded generator, never from a clock).
//
// Signals are plain mono float vectors at the synth's sample rate. Generators return new
// signals; envelopes, filters and effects change a signal in place and keep its length
// (pad with Extend() first when an effect needs room for its tail).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using Signal = std::vector<float>;

// Changes whenever a change to the synthesiser (or the sequencer's instruments) alters
// what a score renders to, so rendered music kept on disk from an older build is not
// taken for the current one.
inline constexpr std::uint32_t kSynthVersion = 1;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// The frequency of a tone over its length: steady, or a glide from start to end, with an
// optional vibrato on top.
struct Pitch {
    float startHz = 440.0f;
    float endHz = 440.0f;
    // Exponential glides move by equal musical steps per second, which the ear hears as
    // an even sweep; linear ones are faster at the top.
    bool exponential = true;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
};

// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
};

class Synth {
public:
    explicit Synth(int sampleRate = AudioClip::kDefaultSampleRate);

    int SampleRate() const { return sampleRate_; }
    std::size_t Frames(float seconds) const;
    float Seconds(std::size_t frames) const;

    // Generators.
    Signal Tone(Waveform wave, const Pitch& pitch, float seconds, std::uint32_t seed = 1) const;
    Signal Tone(Waveform wave, float hz, float seconds) const;
    Signal Noise(float seconds, std::uint32_t seed) const;
    // A plucked string (a noise burst in a tuned, damped delay line). Brightness in (0, 1]
    // shapes the burst; decaySeconds is the time to fall by 60 dB.
    Signal Pluck(float hz, float seconds, float brightness, float decaySeconds,
                 std::uint32_t seed) const;
    // Two-operator FM: a sine carrier whose phase is pushed by a sine modulator at
    // ratio x carrier. The modulation index starts at `index` and falls by a factor of e
    // every indexDecaySeconds, so the tone starts bright and mellows like a struck bar.
    Signal Fm(float carrierHz, float ratio, float index, float indexDecaySeconds,
              float seconds) const;

    // Envelopes. ADSR holds the gate for gateSeconds and then releases; what follows the
    // release is silent, so a signal gateSeconds + release long ends exactly at zero.
    void ApplyAdsr(Signal& signal, const Adsr& adsr, float gateSeconds) const;
    static float AdsrLevel(const Adsr& adsr, float gateSeconds, float t);
    // A short linear attack, then an exponential fall reaching -60 dB after decaySeconds.
    void ApplyDecay(Signal& signal, float attackSeconds, float decaySeconds) const;
    // Linear fades at the ends, to remove clicks from hard starts and stops.
    void FadeIn(Signal& signal, float seconds) const;
    void FadeOut(Signal& signal, float seconds) const;

    // One-pole filters (6 dB per octave). The cutoff may glide from start to end.
    void LowPass(Signal& signal, float cutoffHz) const;
    void LowPass(Signal& signal, float startHz, float endHz) const;
    void HighPass(Signal& signal, float cutoffHz) const;

    // Effects. Echo repeats the signal every delay, each repeat `feedback` quieter, mixed
    // in at `mix`. Reverb is a small room (parallel damped combs into all-passes); size in
    // [0, 1] sets the decay, damping in [0, 1] darkens the tail.
    void Echo(Signal& signal, float delaySeconds, float feedback, float mix) const;
    Signal ReverbWet(const Signal& signal, float size, float damping) const;
    void Reverb(Signal& signal, float size, float damping, float mix) const;
    // ReverbWet one pass at a time, for a caller that must not be held up long: pass 0
    // to kReverbPasses - 1 in turn, each with the same `signal` and `wet` (zeros, as long
    // as `signal`, before pass 0), leave in `wet` exactly what ReverbWet returns.
    static constexpr int kReverbPasses = 6;
    void ReverbPass(int pass, const Signal& signal, Signal& wet, float size, float damping) const;

    // Mixing and levels.
    static void MixInto(Signal& dst, const Signal& src, std::size_t offset, float gain = 1.0f);
    void MixAt(Signal& dst, const Signal& src, float offsetSeconds, float gain = 1.0f) const;
    void Extend(Signal& signal, float seconds) const;
    static void Gain(Signal& signal, float gain);
    static void Normalise(Signal& signal, float peak);
    // Leaves quiet samples untouched and bends loud ones smoothly below `ceiling`.
    static void SoftClip(Signal& signal, float ceiling);
    static float Peak(const Signal& signal);
    static float Rms(const Signal& signal);

    // Runs an effect on a loop as if the loop had always been playing: the effect first
    // hears the loop's last primeFrames (all of it by default) and then the loop itself, so
    // tails from the end carry into the start. A prime longer than the effect's tail is as
    // good as the whole loop.
    template <typename Effect>
    static void ProcessLooped(Signal& loop, Effect&& effect, std::size_t primeFrames = SIZE_MAX) {
        const std::size_t prime = std::min(primeFrames, loop.size());
        Signal primed(loop.end() - static_cast<std::ptrdiff_t>(prime), loop.end());
        primed.insert(primed.end(), loop.begin(), loop.end());
        effect(primed);
        loop.assign(primed.begin() + static_cast<std::ptrdiff_t>(prime), primed.end());
    }

    std::shared_ptr<const AudioClip> MakeClip(std::string name, Signal signal) const;

private:
    float OnePoleCoefficient(float cutoffHz) const;

    int sampleRate_;
};

}  // namespace engine
