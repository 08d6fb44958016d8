#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// ln(1000): an exponential with this exponent has fallen by 60 dB.
constexpr double kLn1000 = 6.907755278982137;

// xorshift32: tiny, fast and the same on every platform. Zero is its one stuck state.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13u;
        state_ ^= state_ >> 17u;
        state_ ^= state_ << 5u;
        return static_cast<float>(state_ >> 8u) * (2.0f / 16777215.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Polynomial band-limited step: softens the jump of a saw or square over one sample each
// side, which removes most of the aliasing a naive oscillator would fold back.
// sin(2 pi turns) from a polynomial: the same result on every platform and far cheaper
// than the library sine. Error below 4e-6, well under what 16-bit output can show.
float SinTurns(float turns) {
    float x = turns - std::floor(turns + 0.5f);  // [-0.5, 0.5)
    if (x > 0.25f)
        x = 0.5f - x;  // sin(pi - a) = sin(a)
    if (x < -0.25f)
        x = -0.5f - x;
    const float a = kTwoPi * x;
    const float a2 = a * a;
    return a * (1.0f + a2 * (-1.0f / 6.0f + a2 * (1.0f / 120.0f + a2 * (-1.0f / 5040.0f +
                                                                        a2 * (1.0f / 362880.0f)))));
}

float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap01(float x) {
    return x - std::floor(x);
}

// Oscillator shapes with the waveform fixed at compile time, so the per-sample loop has
// no switch in it.
template <Waveform W>
float OscillatorValue(float phase, float dt) {
    if constexpr (W == Waveform::Sine) {
        return SinTurns(phase);
    } else if constexpr (W == Waveform::Square) {
        return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, dt) -
               PolyBlep(Wrap01(phase + 0.5f), dt);
    } else if constexpr (W == Waveform::Saw) {
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    } else {
        // Triangle, shifted so that it starts at zero and rises, like the sine.
        return 4.0f * std::abs(Wrap01(phase + 0.75f) - 0.5f) - 1.0f;
    }
}

template <Waveform W>
void FillTone(Signal& out, const Pitch& pitch, int sampleRate) {
    const std::size_t n = out.size();
    const double startHz = std::max(pitch.startHz, 0.01f);
    const double endHz = std::max(pitch.endHz, 0.01f);
    // Step the frequency instead of evaluating pow() for every sample.
    const double ratioStep = std::pow(endHz / startHz, 1.0 / static_cast<double>(n));
    const double linearStep = (endHz - startHz) / static_cast<double>(n);
    // Vibrato depth as a frequency factor; cents are small enough for 2^x ~ 1 + x ln 2.
    const float vibratoDepth = pitch.vibratoCents / 1200.0f * 0.69314718f;
    const float vibratoStep = pitch.vibratoHz / static_cast<float>(sampleRate);
    const float perHz = 1.0f / static_cast<float>(sampleRate);
    double hz = startHz;
    float phase = W == Waveform::Saw ? 0.5f : 0.0f;  // start at a zero crossing
    float vibratoPhase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float f = static_cast<float>(hz);
        if (vibratoDepth != 0.0f) {
            f *= 1.0f + vibratoDepth * SinTurns(vibratoPhase);
            vibratoPhase = Wrap01(vibratoPhase + vibratoStep);
        }
        const float dt = std::min(f * perHz, 0.5f);
        out[i] = OscillatorValue<W>(phase, dt);
        phase += dt;
        if (phase >= 1.0f)
            phase -= 1.0f;
        hz = pitch.exponential ? hz * ratioStep : hz + linearStep;
    }
}

// A feedback comb with a one-pole low pass in the loop (the damping of a room's walls).
// Adds its output to `out`; works on local copies so the loop stays in registers.
void DampedComb(const Signal& in, Signal& out, std::size_t length, float gain, float feedback,
                float damping) {
    std::vector<float> line(std::max<std::size_t>(length, 1), 0.0f);
    std::size_t index = 0;
    float store = 0.0f;
    const std::size_t n = std::min(in.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float delayed = line[index];
        store = delayed * (1.0f - damping) + store * damping;
        line[index] = in[i] * gain + store * feedback;
        if (++index == line.size())
            index = 0;
        out[i] += delayed;
    }
}

// An all-pass delay: spreads the echoes in time without colouring the sound.
void AllPass(Signal& signal, std::size_t length) {
    std::vector<float> line(std::max<std::size_t>(length, 1), 0.0f);
    std::size_t index = 0;
    for (float& s : signal) {
        const float delayed = line[index];
        line[index] = s + delayed * 0.5f;
        if (++index == line.size())
            index = 0;
        s = delayed - s;
    }
}

}  // namespace

Synth::Synth(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {}

std::size_t Synth::Frames(float seconds) const {
    if (!(seconds > 0.0f))
        return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate_));
}

float Synth::Seconds(std::size_t frames) const {
    return static_cast<float>(frames) / static_cast<float>(sampleRate_);
}

Signal Synth::Tone(Waveform wave, const Pitch& pitch, float seconds, std::uint32_t seed) const {
    Signal out(Frames(seconds));
    if (out.empty())
        return out;
    switch (wave) {
        case Waveform::Sine:
            FillTone<Waveform::Sine>(out, pitch, sampleRate_);
            break;
        case Waveform::Square:
            FillTone<Waveform::Square>(out, pitch, sampleRate_);
            break;
        case Waveform::Saw:
            FillTone<Waveform::Saw>(out, pitch, sampleRate_);
            break;
        case Waveform::Triangle:
            FillTone<Waveform::Triangle>(out, pitch, sampleRate_);
            break;
        case Waveform::Noise:
            return Noise(seconds, seed);
    }
    return out;
}

Signal Synth::Tone(Waveform wave, float hz, float seconds) const {
    return Tone(wave, Pitch{hz, hz}, seconds);
}

Signal Synth::Noise(float seconds, std::uint32_t seed) const {
    Signal out(Frames(seconds));
    NoiseSource noise(seed);
    for (float& s : out)
        s = noise.Next();
    return out;
}

Signal Synth::Pluck(float hz, float seconds, float brightness, float decaySeconds,
                    std::uint32_t seed) const {
    const std::size_t n = Frames(seconds);
    Signal out(n);
    // Keep at least a few samples of delay so the loop stays well defined.
    const float tunedHz = std::clamp(hz, 20.0f, static_cast<float>(sampleRate_) / 8.0f);
    const double period = static_cast<double>(sampleRate_) / tunedHz;
    // The two-point average in the loop adds half a sample of delay.
    const double delay = period - 0.5;
    const auto whole = static_cast<std::size_t>(delay);
    const auto frac = static_cast<float>(delay - static_cast<double>(whole));
    const float loopGain = static_cast<float>(
        std::exp(-kLn1000 / (static_cast<double>(tunedHz) * std::max(decaySeconds, 0.01f))));

    // The excitation: one period of noise, darkened by `brightness` and without DC, which
    // the loop would otherwise hold for the whole note.
    Signal burst = Noise(Seconds(static_cast<std::size_t>(period) + 1), seed);
    const float smoothing = std::clamp(brightness, 0.05f, 1.0f);
    float state = 0.0f;
    for (float& s : burst)
        s = state += smoothing * (s - state);
    float mean = 0.0f;
    for (float s : burst)
        mean += s;
    mean /= static_cast<float>(std::max<std::size_t>(burst.size(), 1));
    for (float& s : burst)
        s -= mean;
    Normalise(burst, 1.0f);

    auto at = [&out](std::size_t i, std::size_t back) { return i >= back ? out[i - back] : 0.0f; };
    for (std::size_t i = 0; i < n; ++i) {
        const float a = at(i, whole) * (1.0f - frac) + at(i, whole + 1) * frac;
        const float b = at(i, whole + 1) * (1.0f - frac) + at(i, whole + 2) * frac;
        const float excitation = i < burst.size() ? burst[i] : 0.0f;
        out[i] = excitation + loopGain * 0.5f * (a + b);
    }
    return out;
}

Signal Synth::Fm(float carrierHz, float ratio, float index, float indexDecaySeconds,
                 float seconds) const {
    const std::size_t n = Frames(seconds);
    Signal out(n);
    const float step = carrierHz / static_cast<float>(sampleRate_);
    const float indexFall =
        std::exp(-1.0f / (std::max(indexDecaySeconds, 0.001f) * static_cast<float>(sampleRate_)));
    float carrier = 0.0f;
    float modulator = 0.0f;
    float currentIndex = index;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = SinTurns(carrier + currentIndex / kTwoPi * SinTurns(modulator));
        carrier += step;
        if (carrier >= 1.0f)
            carrier -= 1.0f;
        modulator += step * ratio;
        modulator -= std::floor(modulator);
        currentIndex *= indexFall;
    }
    return out;
}

float Synth::AdsrLevel(const Adsr& adsr, float gateSeconds, float t) {
    auto held = [&adsr](float x) {
        if (adsr.attack > 0.0f && x < adsr.attack)
            return x / adsr.attack;
        x -= std::max(adsr.attack, 0.0f);
        if (adsr.decay > 0.0f && x < adsr.decay) {
            return 1.0f - (1.0f - adsr.sustain) * x / adsr.decay;
        }
        return adsr.sustain;
    };
    if (t < 0.0f)
        return 0.0f;
    if (t < gateSeconds)
        return held(t);
    const float released = t - gateSeconds;
    if (adsr.release <= 0.0f || released >= adsr.release)
        return 0.0f;
    // Release from wherever the gate left the level, so a short note has no jump.
    return held(std::max(gateSeconds, 0.0f)) * (1.0f - released / adsr.release);
}

void Synth::ApplyAdsr(Signal& signal, const Adsr& adsr, float gateSeconds) const {
    // The envelope is straight between its corners, so each segment is walked as a ramp
    // through its first and last samples instead of calling AdsrLevel() for every sample.
    const double rate = sampleRate_;
    const float gate = std::max(gateSeconds, 0.0f);
    const float attackEnd = std::min(std::max(adsr.attack, 0.0f), gate);
    const float decayEnd = std::min(attackEnd + std::max(adsr.decay, 0.0f), gate);
    const std::array<float, 4> corners{attackEnd, decayEnd, gate,
                                       gate + std::max(adsr.release, 0.0f)};
    auto firstFrameAt = [&](float t) {
        return std::min(signal.size(), static_cast<std::size_t>(std::ceil(t * rate)));
    };
    auto level = [&](std::size_t frame) {
        return AdsrLevel(adsr, gateSeconds, static_cast<float>(static_cast<double>(frame) / rate));
    };
    std::size_t begin = 0;
    for (float corner : corners) {
        const std::size_t end = std::max(begin, firstFrameAt(corner));
        if (end > begin) {
            const float first = level(begin);
            const float slope = end - begin > 1
                                    ? (level(end - 1) - first) / static_cast<float>(end - 1 - begin)
                                    : 0.0f;
            for (std::size_t k = begin; k < end; ++k) {
                signal[k] *= first + slope * static_cast<float>(k - begin);
            }
        }
        begin = end;
    }
    std::fill(signal.begin() + static_cast<std::ptrdiff_t>(begin), signal.end(), 0.0f);
}

void Synth::ApplyDecay(Signal& signal, float attackSeconds, float decaySeconds) const {
    const std::size_t attack = Frames(attackSeconds);
    const double fall = std::exp(-kLn1000 / (std::max(decaySeconds, 0.001f) * sampleRate_));
    double level = 1.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (i < attack) {
            signal[i] *= static_cast<float>(i) / static_cast<float>(attack);
        } else {
            signal[i] *= static_cast<float>(level);
            level *= fall;
        }
    }
}

void Synth::FadeIn(Signal& signal, float seconds) const {
    const std::size_t n = std::min(Frames(seconds), signal.size());
    for (std::size_t i = 0; i < n; ++i)
        signal[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::FadeOut(Signal& signal, float seconds) const {
    const std::size_t n = std::min(Frames(seconds), signal.size());
    const std::size_t start = signal.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        signal[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
    }
}

float Synth::OnePoleCoefficient(float cutoffHz) const {
    const float nyquist = 0.5f * static_cast<float>(sampleRate_);
    const float hz = std::clamp(cutoffHz, 1.0f, nyquist);
    return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(sampleRate_));
}

void Synth::LowPass(Signal& signal, float cutoffHz) const {
    const float a = OnePoleCoefficient(cutoffHz);
    float state = 0.0f;
    for (float& s : signal)
        s = state += a * (s - state);
}

void Synth::LowPass(Signal& signal, float startHz, float endHz) const {
    if (signal.empty())
        return;
    // The coefficient changes slowly; recomputing it every block is plenty.
    constexpr std::size_t kBlock = 32;
    const double ratio = std::max(endHz, 1.0f) / std::max(startHz, 1.0f);
    float state = 0.0f;
    float a = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (i % kBlock == 0) {
            const double t = static_cast<double>(i) / static_cast<double>(signal.size());
            a = OnePoleCoefficient(
                static_cast<float>(std::max(startHz, 1.0f) * std::pow(ratio, t)));
        }
        signal[i] = state += a * (signal[i] - state);
    }
}

void Synth::HighPass(Signal& signal, float cutoffHz) const {
    // One pole and a zero at DC, tuned by the bilinear transform: exactly -3 dB at the
    // cutoff, DC removed, and the top of the spectrum passed at full level.
    const float nyquist = 0.5f * static_cast<float>(sampleRate_);
    const float k = std::tan(0.5f * kTwoPi * std::clamp(cutoffHz, 1.0f, 0.99f * nyquist) /
                             static_cast<float>(sampleRate_));
    const float pole = (1.0f - k) / (1.0f + k);
    const float gain = 0.5f * (1.0f + pole);
    float previousIn = 0.0f;
    float out = 0.0f;
    for (float& s : signal) {
        out = gain * (s - previousIn) + pole * out;
        previousIn = s;
        s = out;
    }
}

void Synth::Echo(Signal& signal, float delaySeconds, float feedback, float mix) const {
    const std::size_t d = Frames(delaySeconds);
    if (d == 0 || d >= signal.size())
        return;
    Signal wet(signal.size(), 0.0f);
    for (std::size_t i = d; i < signal.size(); ++i)
        wet[i] = signal[i - d] + feedback * wet[i - d];
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] += mix * wet[i];
}

namespace {
// Delay lengths of a classic small room at 44.1 kHz, mutually prime so the echoes do not
// pile up on one pitch; scaled for other rates.
constexpr std::array<std::size_t, 4> kCombs{1116, 1277, 1422, 1557};
constexpr std::array<std::size_t, 2> kAllPasses{556, 341};
static_assert(kCombs.size() + kAllPasses.size() == Synth::kReverbPasses);
}  // namespace

void Synth::ReverbPass(int pass, const Signal& signal, Signal& wet, float size,
                       float damping) const {
    const double scale = static_cast<double>(sampleRate_) / AudioClip::kDefaultSampleRate;
    auto scaled = [scale](std::size_t n) { return static_cast<std::size_t>(n * scale); };
    const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
    const float damp = 0.05f + 0.9f * std::clamp(damping, 0.0f, 1.0f);
    constexpr float kInputGain = 0.02f;
    // The combs first, each over the whole signal (they do not depend on each other),
    // then the all-passes over their sum.
    const auto index = static_cast<std::size_t>(pass);
    if (index < kCombs.size())
        DampedComb(signal, wet, scaled(kCombs[index]), kInputGain, feedback, damp);
    else if (index - kCombs.size() < kAllPasses.size())
        AllPass(wet, scaled(kAllPasses[index - kCombs.size()]));
}

Signal Synth::ReverbWet(const Signal& signal, float size, float damping) const {
    Signal wet(signal.size(), 0.0f);
    for (int pass = 0; pass < kReverbPasses; ++pass)
        ReverbPass(pass, signal, wet, size, damping);
    return wet;
}

void Synth::Reverb(Signal& signal, float size, float damping, float mix) const {
    const Signal wet = ReverbWet(signal, size, damping);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] += mix * wet[i];
}

void Synth::MixInto(Signal& dst, const Signal& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += gain * src[i];
}

void Synth::MixAt(Signal& dst, const Signal& src, float offsetSeconds, float gain) const {
    MixInto(dst, src, Frames(offsetSeconds), gain);
}

void Synth::Extend(Signal& signal, float seconds) const {
    signal.resize(signal.size() + Frames(seconds), 0.0f);
}

void Synth::Gain(Signal& signal, float gain) {
    for (float& s : signal)
        s *= gain;
}

void Synth::Normalise(Signal& signal, float peak) {
    const float current = Peak(signal);
    if (current > 0.0f)
        Gain(signal, peak / current);
}

void Synth::SoftClip(Signal& signal, float ceiling) {
    const float knee = 0.7f * ceiling;
    const float room = ceiling - knee;
    if (room <= 0.0f)
        return;
    for (float& s : signal) {
        const float magnitude = std::abs(s);
        if (magnitude <= knee)
            continue;
        // tanh has slope 1 at zero, so the curve joins the straight part without a kink.
        s = std::copysign(knee + room * std::tanh((magnitude - knee) / room), s);
    }
}

float Synth::Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float s : signal)
        peak = std::max(peak, std::abs(s));
    return peak;
}

float Synth::Rms(const Signal& signal) {
    if (signal.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : signal)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

std::shared_ptr<const AudioClip> Synth::MakeClip(std::string name, Signal signal) const {
    return std::make_shared<const AudioClip>(std::move(name), std::move(signal), sampleRate_);
}

}  // namespace engine
