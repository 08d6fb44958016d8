#pragma once
// A note sequencer for music made in code: notes on a beat grid, a handful of built-in
// instruments, and a render that produces a seamless loop. Sounds that ring past the end
// of the loop (releases, the reverb tail) are carried round to its start, so the last
// sample runs into the first exactly as if the music had always been looping.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

enum class Instrument {
    Pad,    // slow, soft, detuned saws behind a low pass
    Pluck,  // plucked string
    Bass,   // round sine bass with a little edge
    Bell,   // soft FM bell / electric piano
    Lead,   // mellow triangle lead with vibrato
    Kick,
    Snare,
    Hat,
};
constexpr std::size_t kInstrumentCount = 8;

struct NoteEvent {
    Instrument instrument = Instrument::Pad;
    int midi = 60;
    double beat = 0.0;
    double lengthBeats = 1.0;
    float velocity = 1.0f;
};

class Sequencer {
public:
    Sequencer(double bpm, double loopBeats, int sampleRate = AudioClip::kDefaultSampleRate);

    // "C4" is 60 (middle C); sharps '#', flats 'b', octaves from -1. -1 when not a note.
    static int MidiFromName(std::string_view name);
    static float MidiToHz(float midi);

    void Note(Instrument instrument, int midi, double beat, double lengthBeats,
              float velocity = 1.0f);
    // A drum hit; drums have no pitch.
    void Hit(Instrument drum, double beat, float velocity = 1.0f);
    // A line of notes played one after another from `beat`, written "name/beats" and
    // separated by spaces: "E5/1.5 D5/.5 r/1 A3+C4+E4/4" (r is a rest, '+' makes a chord).
    // Returns the beat after the line. Tokens that do not parse count in InvalidTokens()
    // and take up no time.
    double Line(Instrument instrument, double beat, std::string_view line, float velocity = 1.0f);

    void SetGain(Instrument instrument, float gain);
    // How much of an instrument goes to the shared reverb.
    void SetReverbSend(Instrument instrument, float send);
    void SetReverb(float size, float damping);

    Signal RenderLoop() const;
    // The loop levelled so that its loudest samples come just under `peak`.
    std::shared_ptr<const AudioClip> RenderClip(std::string name, float peak) const;
    // Both are a ScoreRender run to its end; it also renders a slice at a time.

    // A hash of everything the render depends on (tempo, notes, levels, reverb, sample
    // rate and kSynthVersion): equal fingerprints render to the same samples.
    std::uint64_t Fingerprint() const;

    double SecondsPerBeat() const { return 60.0 / bpm_; }
    double LoopBeats() const { return loopBeats_; }
    std::size_t LoopFrames() const;
    const std::vector<NoteEvent>& Notes() const { return notes_; }
    int InvalidTokens() const { return invalidTokens_; }

private:
    friend class ScoreRender;
    // Voices already rendered, by instrument, pitch and length: scores repeat themselves.
    using NoteRenders = std::map<std::tuple<Instrument, int, double>, Signal>;

    // Mixes one note into the loop's dry bus and reverb send; true when it sends to the
    // reverb.
    bool MixNote(const NoteEvent& note, NoteRenders& rendered, Signal& dry, Signal& send) const;
    Signal RenderNote(const NoteEvent& note, std::uint32_t seed) const;
    std::size_t FrameAtBeat(double beat) const;

    Synth synth_;
    double bpm_;
    double loopBeats_;
    std::array<float, kInstrumentCount> gain_;
    std::array<float, kInstrumentCount> reverbSend_;
    float reverbSize_ = 0.6f;
    float reverbDamping_ = 0.5f;
    std::vector<NoteEvent> notes_;
    int invalidTokens_ = 0;
};

}  // namespace engine
