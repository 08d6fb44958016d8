/*
 * Keeps a score as notes placed in beats and renders it to a loop of samples. Line and Hit both go
 * through Note, which only appends; sound is made later, when a ScoreRender calls MixNote for each
 * note in turn. MixNote renders a note through its instrument's voice function, or reuses an
 * earlier rendering, and adds it to a dry loop and, if the instrument has a send level, to a
 * reverb send. Tails that run past the loop's end wrap to its start, so the loop repeats without a
 * gap.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/audio/ScoreRender.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

std::size_t Index(Instrument instrument) {
    return static_cast<std::size_t>(instrument);
}

bool IsDrum(Instrument instrument) {
    return instrument == Instrument::Kick || instrument == Instrument::Snare ||
           instrument == Instrument::Hat;
}

// A plain decimal such as "2", "1.5" or ".25"; no signs, no exponents.
std::optional<double> ParseBeats(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    double scale = 0.0;
    bool digits = false;
    for (char c : text) {
        // A scale of zero means no point has been seen, so a second point falls through to the
        // rejection. For "1.5" value goes to 1, the point sets scale to 1, and the 5 adds 5 x 0.1.
        if (c == '.' && scale == 0.0) {
            scale = 1.0;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                scale /= 10.0;
                value += (c - '0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    // A lone "." gets this far without a digit and is refused.
    return digits ? std::optional<double>(value) : std::nullopt;
}

// Empty pieces are dropped, so repeated separators do no harm. The parts are views into the text
// and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Frequency ratio for a shift in cents: 1200 doubles the frequency, -9 gives about 0.995.
float Cents(float cents) {
    return std::exp2(cents / 1200.0f);
}

// Each voice renders one note: gateSeconds of held note plus its own release.
Signal PadVoice(const Synth& synth, float hz, float gate) {
    const Adsr env{0.35f, 0.6f, 0.75f, 1.2f};
    const float seconds = gate + env.release;
    // The two saws lie 16 cents apart and beat slowly against each other, about four times a
    // second at 440 Hz. The triangle an octave below adds weight.
    Signal voice = synth.Tone(Waveform::Saw, hz * Cents(-9.0f), seconds);
    Synth::MixInto(voice, synth.Tone(Waveform::Saw, hz * Cents(7.0f), seconds), 0);
    Synth::MixInto(voice, synth.Tone(Waveform::Triangle, hz * 0.5f, seconds), 0, 0.6f);
    // Two one-pole passes make a gentle 12 dB slope; the saws' buzz stays in the background.
    const float cutoff = std::min(1800.0f, hz * 4.0f);
    synth.LowPass(voice, cutoff);
    synth.LowPass(voice, cutoff);
    synth.ApplyAdsr(voice, env, gate);
    return voice;
}

Signal PluckVoice(const Synth& synth, float hz, float gate, std::uint32_t seed) {
    const Adsr env{0.0f, 0.0f, 1.0f, 0.25f};
    Signal voice = synth.Pluck(hz, gate + env.release, 0.45f, 1.6f, seed);
    synth.LowPass(voice, 3500.0f);
    synth.ApplyAdsr(voice, env, gate);
    return voice;
}

Signal BassVoice(const Synth& synth, float hz, float gate) {
    const Adsr env{0.006f, 0.3f, 0.6f, 0.12f};
    const float seconds = gate + env.release;
    // Only the saw is filtered, so the sine keeps the fundamental at full strength while the saw
    // adds a soft edge.
    Signal edge = synth.Tone(Waveform::Saw, hz, seconds);
    synth.LowPass(edge, 500.0f);
    synth.LowPass(edge, 500.0f);
    Signal voice = synth.Tone(Waveform::Sine, hz, seconds);
    Synth::MixInto(voice, edge, 0, 0.6f);
    synth.ApplyAdsr(voice, env, gate);
    return voice;
}

Signal BellVoice(const Synth& synth, float hz, float gate) {
    const Adsr release{0.0f, 0.0f, 1.0f, 0.5f};
    const float seconds = gate + release.release;
    Signal voice = synth.Fm(hz, 1.0f, 1.6f, 0.35f, seconds);
    synth.ApplyDecay(voice, 0.004f, 2.8f);
    // A short metallic strike on top, gone within a quarter of a second.
    Signal strike = synth.Fm(hz * 2.0f, 3.5f, 0.8f, 0.08f, std::min(seconds, 0.3f));
    synth.ApplyDecay(strike, 0.002f, 0.3f);
    Synth::MixInto(voice, strike, 0, 0.15f);
    // The decays above shape the ring; this second envelope ends it when the note's gate closes,
    // however long the bell would still sound.
    synth.ApplyAdsr(voice, release, gate);
    return voice;
}

Signal LeadVoice(const Synth& synth, float hz, float gate) {
    const Adsr env{0.03f, 0.25f, 0.7f, 0.22f};
    const float seconds = gate + env.release;
    // Both layers get the same Pitch settings, so their frequencies move together.
    Signal voice = synth.Tone(Waveform::Triangle, Pitch{hz, hz, true, 5.0f, 10.0f}, seconds);
    Signal reed = synth.Tone(Waveform::Square, Pitch{hz, hz, true, 5.0f, 10.0f}, seconds);
    synth.LowPass(reed, 1800.0f);
    Synth::MixInto(voice, reed, 0, 0.25f);
    synth.ApplyAdsr(voice, env, gate);
    return voice;
}

Signal KickVoice(const Synth& synth, std::uint32_t seed) {
    // The pitch drops fast from a knock to a low thump, which is what makes it a kick.
    Signal voice(synth.Frames(0.4f));
    const float dt = 1.0f / static_cast<float>(synth.SampleRate());
    float phase = 0.0f;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        voice[i] = std::sin(kTwoPi * phase);
        // Phase counts cycles, not radians. The frequency starts at 156 Hz, is near 86 Hz after 28
        // ms and settles towards 46 Hz. Dropping whole cycles on the next line keeps the float
        // precise.
        phase += (46.0f + 110.0f * std::exp(-t / 0.028f)) * dt;
        phase -= std::floor(phase);
    }
    synth.ApplyDecay(voice, 0.002f, 0.45f);
    Signal click = synth.Noise(0.008f, seed);
    synth.HighPass(click, 2500.0f);
    synth.FadeOut(click, 0.008f);
    Synth::MixInto(voice, click, 0, 0.15f);
    return voice;
}

Signal SnareVoice(const Synth& synth, std::uint32_t seed) {
    Signal voice = synth.Noise(0.25f, seed);
    synth.HighPass(voice, 1200.0f);
    synth.LowPass(voice, 6000.0f);
    synth.ApplyDecay(voice, 0.001f, 0.2f);
    Signal body = synth.Tone(Waveform::Triangle, 185.0f, 0.12f);
    synth.ApplyDecay(body, 0.001f, 0.1f);
    Synth::MixInto(voice, body, 0, 0.6f);
    return voice;
}

Signal HatVoice(const Synth& synth, std::uint32_t seed) {
    Signal voice = synth.Noise(0.07f, seed);
    synth.HighPass(voice, 7000.0f);
    synth.HighPass(voice, 7000.0f);
    synth.ApplyDecay(voice, 0.001f, 0.06f);
    return voice;
}

// Adds src into a loop of dst.size() frames, wrapping what runs past the end to the start.
void MixWrapped(Signal& dst, const Signal& src, std::size_t offset, float gain) {
    // An empty loop would make the modulo below divide by zero.
    if (dst.empty())
        return;
    std::size_t from = 0;
    std::size_t at = offset % dst.size();
    while (from < src.size()) {
        // Each pass fills up to the loop's end and then starts again at frame 0. A 250-frame voice
        // at offset 80 in a 100-frame loop is added in runs of 20, 100, 100 and 30, so a voice may
        // overlap itself.
        const std::size_t count = std::min(src.size() - from, dst.size() - at);
        for (std::size_t i = 0; i < count; ++i)
            dst[at + i] += gain * src[from + i];
        from += count;
        at = 0;
    }
}

}  // namespace

// A tempo that is not positive becomes 120, and a negative length becomes an empty loop.
// Instruments start at full gain with no reverb send.
Sequencer::Sequencer(double bpm, double loopBeats, int sampleRate)
    : synth_(sampleRate), bpm_(bpm > 0.0 ? bpm : 120.0), loopBeats_(std::max(loopBeats, 0.0)) {
    gain_.fill(1.0f);
    reverbSend_.fill(0.0f);
}

// Reads a letter, any number of # or b, an optional minus and an octave; returns -1 for anything
// else. C4 is 12 x 5 + 0 = 60, and Bb3 is 12 x 4 + 11 - 1 = 58.
int Sequencer::MidiFromName(std::string_view name) {
    if (name.empty())
        return -1;
    // Semitones of C D E F G A B above C.
    constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = static_cast<char>(name[0] | 0x20);  // lower case
    if (letter < 'a' || letter > 'g')
        return -1;
    int semitone = kLetters[letter - 'a'];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        semitone += name[i] == '#' ? 1 : -1;
    }
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= name.size())
        return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        // Testing the octave before it grows caps it at 209, so a long run of digits cannot
        // overflow the int; the range check below then refuses it.
        if (name[i] < '0' || name[i] > '9' || octave > 20)
            return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    const int midi = 12 * ((negative ? -octave : octave) + 1) + semitone;
    // The accepted range runs from C-1 (0) to G9 (127).
    return midi >= 0 && midi <= 127 ? midi : -1;
}

float Sequencer::MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

void Sequencer::Note(Instrument instrument, int midi, double beat, double lengthBeats,
                     float velocity) {
    notes_.push_back(NoteEvent{instrument, midi, beat, lengthBeats, velocity});
}

// Pitch and length are only fillers here: the drum voices take neither, and MixNote leaves both
// out of a drum's key.
void Sequencer::Hit(Instrument drum, double beat, float velocity) {
    Note(drum, 0, beat, 0.25, velocity);
}

double Sequencer::Line(Instrument instrument, double beat, std::string_view line, float velocity) {
    for (std::string_view token : Split(line, ' ')) {
        const std::size_t slash = token.find('/');
        const std::optional<double> length =
            slash == std::string_view::npos ? std::nullopt : ParseBeats(token.substr(slash + 1));
        if (!length) {
            // A refused token does not move the beat on, so the notes after it start earlier by
            // its length.
            ++invalidTokens_;
            continue;
        }
        const std::string_view pitches = token.substr(0, slash);
        if (pitches != "r") {
            std::vector<int> chord;
            for (std::string_view name : Split(pitches, '+'))
                chord.push_back(MidiFromName(name));
            // One bad name drops the whole chord, so a chord is never entered in part.
            if (chord.empty() || std::find(chord.begin(), chord.end(), -1) != chord.end()) {
                ++invalidTokens_;
                continue;
            }
            for (int midi : chord)
                Note(instrument, midi, beat, *length, velocity);
        }
        beat += *length;
    }
    return beat;
}

void Sequencer::SetGain(Instrument instrument, float gain) {
    gain_[Index(instrument)] = gain;
}

void Sequencer::SetReverbSend(Instrument instrument, float send) {
    reverbSend_[Index(instrument)] = send;
}

void Sequencer::SetReverb(float size, float damping) {
    reverbSize_ = size;
    reverbDamping_ = damping;
}

// Frames are rounded from the absolute beat, not summed note by note, so rounding errors do not
// build up. At half a second a beat and 44100 Hz, beat 1.5 is frame 33075. Negative beats are
// clamped before the cast to an unsigned type.
std::size_t Sequencer::FrameAtBeat(double beat) const {
    return static_cast<std::size_t>(
        std::llround(std::max(beat, 0.0) * SecondsPerBeat() * synth_.SampleRate()));
}

std::size_t Sequencer::LoopFrames() const {
    return FrameAtBeat(loopBeats_);
}

// Renders at the voice's own level; gain and velocity are left to MixNote so that the result can
// be shared between notes.
Signal Sequencer::RenderNote(const NoteEvent& note, std::uint32_t seed) const {
    const float hz = MidiToHz(static_cast<float>(note.midi));
    const auto gate = static_cast<float>(note.lengthBeats * SecondsPerBeat());
    switch (note.instrument) {
        case Instrument::Pad:
            return PadVoice(synth_, hz, gate);
        case Instrument::Pluck:
            return PluckVoice(synth_, hz, gate, seed);
        case Instrument::Bass:
            return BassVoice(synth_, hz, gate);
        case Instrument::Bell:
            return BellVoice(synth_, hz, gate);
        case Instrument::Lead:
            return LeadVoice(synth_, hz, gate);
        case Instrument::Kick:
            return KickVoice(synth_, seed);
        case Instrument::Snare:
            return SnareVoice(synth_, seed);
        case Instrument::Hat:
            return HatVoice(synth_, seed);
    }
    return {};
}

// Returns true if the note added to the reverb send. ScoreRender gathers these answers and skips
// its reverb stages when none did.
bool Sequencer::MixNote(const NoteEvent& note, NoteRenders& rendered, Signal& dry,
                        Signal& send) const {
    // Pitched notes without length are silent; drums are exempt because their voices have fixed
    // lengths.
    if (!IsDrum(note.instrument) && note.lengthBeats <= 0.0)
        return false;
    // A note of the same instrument, pitch and length sounds the same every time, so each
    // is rendered once (velocity is only a gain).
    const auto key = std::make_tuple(note.instrument, IsDrum(note.instrument) ? 0 : note.midi,
                                     IsDrum(note.instrument) ? 0.0 : note.lengthBeats);
    // All hits of one drum share a key, so the first one rendered supplies the sound, noise seed
    // included, for the rest.
    auto found = rendered.find(key);
    if (found == rendered.end()) {
        // The seed follows the note itself, so every render of the score is identical.
        const auto seed =
            static_cast<std::uint32_t>((Index(note.instrument) + 1) * 2654435761u +
                                       static_cast<std::uint32_t>(note.midi) * 40503u);
        found = rendered.emplace(key, RenderNote(note, seed)).first;
    }
    const Signal& voice = found->second;
    const float gain = gain_[Index(note.instrument)] * note.velocity;
    const std::size_t offset = FrameAtBeat(note.beat);
    MixWrapped(dry, voice, offset, gain);
    const float sendLevel = reverbSend_[Index(note.instrument)];
    if (sendLevel <= 0.0f)
        return false;
    // The send is taken after the gain: gain 0.5, velocity 0.8 and send 0.25 put 0.4 in the dry
    // loop and 0.1 in the send.
    MixWrapped(send, voice, offset, gain * sendLevel);
    return true;
}

// A render made without a name and peak skips the levelling stage, so overlapping notes can take
// these samples beyond [-1, 1].
Signal Sequencer::RenderLoop() const {
    ScoreRender render(*this);
    while (!render.Step()) {
    }
    return render.TakeLoop();
}

namespace {

// FNV-1a over the bytes of each value in turn.
class Fnv {
public:
    // Hashes the raw bytes in memory, so T should be a plain value without padding or pointers.
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// Covers the settings and notes that shape the loop, but not the name or peak given to RenderClip.
// The order of the notes counts, and values match only between builds with the same byte order and
// type sizes. A new setting that changes the sound must be added here too.
std::uint64_t Sequencer::Fingerprint() const {
    Fnv h;
    h.Add(kSynthVersion);
    h.Add(synth_.SampleRate());
    h.Add(bpm_);
    h.Add(loopBeats_);
    for (std::size_t i = 0; i < kInstrumentCount; ++i) {
        h.Add(gain_[i]);
        h.Add(reverbSend_[i]);
    }
    h.Add(reverbSize_);
    h.Add(reverbDamping_);
    h.Add(notes_.size());
    for (const NoteEvent& n : notes_) {
        // Fields go in one at a time, since hashing the struct whole would take in any padding
        // bytes, whose values are not fixed.
        h.Add(static_cast<int>(n.instrument));
        h.Add(n.midi);
        h.Add(n.beat);
        h.Add(n.lengthBeats);
        h.Add(n.velocity);
    }
    return h.Value();
}

std::shared_ptr<const AudioClip> Sequencer::RenderClip(std::string name, float peak) const {
    ScoreRender render(*this, std::move(name), peak);
    while (!render.Step()) {
    }
    return render.Clip();
}

}  // namespace engine
