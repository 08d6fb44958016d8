/*
 * Synthesises the game's sound effects and its two pieces of music in code and keeps the finished
 * clips for sharing. An effect goes from its index through MakeSound to a function that layers
 * tones and noise, and ends in Finish, which sets its level. Music is written as a Sequencer score
 * and rendered either in one go or in slices through a cache folder. Both routes and the effects
 * share one mutex-guarded cache, which is filled on first request, so later callers get the same
 * clip.
 */
#include "game/audio/SoundLibrary.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/audio/TrackCache.h"
#include "engine/audio/TrackRender.h"

namespace quadrant {
namespace {

using engine::Adsr;
using engine::Instrument;
using engine::Pitch;
using engine::Sequencer;
using engine::Signal;
using engine::Synth;
using engine::Waveform;

// The position in this list is the sound's index, so the order must stay in step with the cases in
// MakeSound; otherwise a clip would carry another sound's name.
constexpr std::array<std::string_view, SoundLibrary::kSoundCount> kSoundNames{
    "Shoot1",     "Shoot2",    "Shoot3",    "LevelUp",     "ButtonOnClick", "ShockBomb",
    "SkillEquip", "MainSwich", "Satallite", "SkillSelect", "TowerDestroy",  "BosIncome"};

// Effects sit well above the music but never reach full scale.
constexpr float kShotPeak = 0.7f;
constexpr float kInterfacePeak = 0.6f;
// These are targets for Finish, and some sounds shift them slightly: Shoot3 ends at 0.7 * 0.9 =
// 0.63, SkillEquip at 0.6 + 0.1 = 0.7 and BosIncome at 0.88 - 0.03 = 0.85.
constexpr float kEventPeak = 0.8f;
constexpr float kBigPeak = 0.88f;
// Both ways of making a track pass this peak, Music through RenderClip and MusicSteps through
// TrackRender, so the level does not depend on which one filled the cache.
constexpr float kMusicPeak = 0.5f;

// A struck, bell-like note used by the chimes of the interface.
Signal Chime(const Synth& synth, float hz, float seconds) {
    Signal tone = synth.Fm(hz, 2.0f, 1.2f, 0.12f, seconds);
    // A quiet sine an octave up brightens the note. It is mixed in before the decay so that both
    // layers die away together.
    Synth::MixInto(tone, synth.Tone(Waveform::Sine, hz * 2.0f, seconds), 0, 0.2f);
    synth.ApplyDecay(tone, 0.003f, seconds);
    return tone;
}

// Every effect starts and ends at rest (no click of its own) and gets its level.
Signal Finish(const Synth& synth, Signal signal, float peak) {
    synth.FadeIn(signal, 0.0005f);
    synth.FadeOut(signal, 0.004f);
    // Levelling comes last because the fades can shave the loudest samples of a sharp attack;
    // normalising before them could leave the sound below its peak.
    Synth::Normalise(signal, peak);
    return signal;
}

// Shots are heard when they hit: three short variations so rapid fire does not drone.
Signal Shoot1(const Synth& synth) {
    // A bright laser zap falling fast.
    Signal zap = synth.Tone(Waveform::Square, Pitch{1500.0f, 280.0f}, 0.12f);
    // The saw runs slightly sharp of the square, by 30 Hz at the start and 10 Hz at the end, so
    // the two beat against each other and sound thicker than one tone.
    Synth::MixInto(zap, synth.Tone(Waveform::Saw, Pitch{1530.0f, 290.0f}, 0.12f), 0, 0.5f);
    synth.LowPass(zap, 5000.0f);
    synth.ApplyDecay(zap, 0.002f, 0.12f);
    return Finish(synth, std::move(zap), kShotPeak);
}

Signal Shoot2(const Synth& synth) {
    // A rounder plasma thud with a hiss on the impact.
    Signal thud = synth.Tone(Waveform::Triangle, Pitch{900.0f, 150.0f}, 0.16f);
    Signal hiss = synth.Noise(0.05f, 22);
    synth.HighPass(hiss, 2000.0f);
    synth.ApplyDecay(hiss, 0.001f, 0.05f);
    Synth::MixInto(thud, hiss, 0, 0.5f);
    // The hiss has already had its own 0.05 second decay, and being mixed in by now it also takes
    // this longer one. It is therefore gone early, leaving only the thud.
    synth.ApplyDecay(thud, 0.002f, 0.16f);
    return Finish(synth, std::move(thud), kShotPeak);
}

Signal Shoot3(const Synth& synth) {
    // A crisp, high blip with a click in front.
    Signal blip = synth.Tone(Waveform::Sine, Pitch{2400.0f, 650.0f}, 0.1f);
    // The square follows the sine exactly an octave below, 1200 to 325 against 2400 to 650, and
    // adds body at a fifth of the level.
    Synth::MixInto(blip, synth.Tone(Waveform::Square, Pitch{1200.0f, 325.0f}, 0.1f), 0, 0.2f);
    Signal click = synth.Noise(0.015f, 33);
    synth.HighPass(click, 4000.0f);
    synth.ApplyDecay(click, 0.0005f, 0.015f);
    Synth::MixInto(blip, click, 0, 0.6f);
    synth.ApplyDecay(blip, 0.001f, 0.1f);
    return Finish(synth, std::move(blip), kShotPeak * 0.9f);
}

Signal LevelUp(const Synth& synth) {
    // A quick rising major arpeggio that rings on.
    constexpr std::array<float, 4> kNotes{72.0f, 76.0f, 79.0f, 84.0f};  // C5 E5 G5 C6
    Signal rise;
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        // The notes start 0.065 seconds apart and overlap. The last starts at 0.195, is longer and
        // is mixed at full level, so the arpeggio comes to rest on it at about 0.745 seconds.
        const float length = i + 1 == kNotes.size() ? 0.55f : 0.3f;
        synth.MixAt(rise, Chime(synth, Sequencer::MidiToHz(kNotes[i]), length),
                    0.065f * static_cast<float>(i), i + 1 == kNotes.size() ? 1.0f : 0.8f);
    }
    // Room is added before the echo so that its repeats can sound on after the last note.
    synth.Extend(rise, 0.25f);
    synth.Echo(rise, 0.11f, 0.3f, 0.3f);
    return Finish(synth, std::move(rise), kEventPeak);
}

Signal ButtonOnClick(const Synth& synth) {
    Signal tick = synth.Tone(Waveform::Sine, Pitch{1800.0f, 1100.0f}, 0.05f);
    synth.ApplyDecay(tick, 0.0005f, 0.045f);
    Signal click = synth.Noise(0.004f, 44);
    synth.HighPass(click, 3000.0f);
    Synth::MixInto(tick, click, 0, 0.4f);
    return Finish(synth, std::move(tick), kInterfacePeak);
}

Signal ShockBomb(const Synth& synth) {
    // A low boom with an electric crackle on top.
    Signal boom = synth.Tone(Waveform::Sine, Pitch{110.0f, 35.0f}, 1.3f);
    synth.ApplyDecay(boom, 0.004f, 1.0f);
    Signal rumble = synth.Noise(1.3f, 55);
    synth.LowPass(rumble, 3000.0f, 180.0f);
    // Running the same filter twice makes the roll-off steeper than one pass, which keeps the
    // rumble dark beneath the crackle.
    synth.LowPass(rumble, 3000.0f, 180.0f);
    synth.ApplyDecay(rumble, 0.003f, 1.2f);
    Signal zap = synth.Fm(220.0f, 7.1f, 8.0f, 0.25f, 0.5f);
    synth.ApplyDecay(zap, 0.002f, 0.45f);
    synth.LowPass(zap, 4000.0f);
    Synth::MixInto(boom, rumble, 0, 1.6f);
    Synth::MixInto(boom, zap, 0, 0.35f);
    synth.Extend(boom, 0.3f);
    synth.Reverb(boom, 0.5f, 0.4f, 0.8f);
    // The reverb tail may still be sounding where the signal ends, and the 4 millisecond fade in
    // Finish would cut it off audibly, so a longer fade comes first. The other sounds with reverb
    // do the same.
    synth.FadeOut(boom, 0.2f);
    return Finish(synth, std::move(boom), kBigPeak);
}

Signal SkillEquip(const Synth& synth) {
    // Two notes up a fifth: something clicked into place.
    Signal chime;
    synth.MixAt(chime, Chime(synth, Sequencer::MidiToHz(79.0f), 0.2f), 0.0f, 0.8f);  // G5
    // This note starts at 0.08 while the first, 0.2 seconds long, is still ringing. From 79 to 86
    // is seven semitones, the fifth.
    synth.MixAt(chime, Chime(synth, Sequencer::MidiToHz(86.0f), 0.3f), 0.08f);       // D6
    synth.Extend(chime, 0.05f);
    synth.Echo(chime, 0.07f, 0.2f, 0.2f);
    return Finish(synth, std::move(chime), kInterfacePeak + 0.1f);
}

Signal MainSwich(const Synth& synth) {
    // A short airy swish ending on a soft click, for changing screens.
    Signal swish = synth.Noise(0.25f, 77);
    synth.HighPass(swish, 700.0f);
    synth.LowPass(swish, 1200.0f, 6000.0f);
    // The release begins at 0.15 and lasts 0.1, which adds up to the 0.25 seconds of noise. Change
    // one of these and the others must follow, or the swish is cut short or leaves silence. The
    // envelopes in Satallite, TowerDestroy and BosIncome add up to their tone lengths in the same
    // way.
    synth.ApplyAdsr(swish, Adsr{0.1f, 0.05f, 0.5f, 0.1f}, 0.15f);
    Signal click = synth.Tone(Waveform::Sine, Pitch{1400.0f, 900.0f}, 0.04f);
    synth.ApplyDecay(click, 0.0005f, 0.04f);
    // The click lands just as the swish starts to release. It is mixed in after the envelope,
    // which would otherwise fade it too.
    synth.MixAt(swish, click, 0.15f, 0.7f);
    return Finish(synth, std::move(swish), kInterfacePeak);
}

Signal Satallite(const Synth& synth) {
    // Radio beeps over a rising, warbling beam.
    Signal beam = synth.Tone(Waveform::Square, Pitch{200.0f, 1200.0f, true, 8.0f, 40.0f}, 1.0f);
    synth.LowPass(beam, 2500.0f);
    synth.LowPass(beam, 3500.0f);
    synth.ApplyAdsr(beam, Adsr{0.25f, 0.2f, 0.7f, 0.4f}, 0.6f);
    // The beam is halved before the beeps go in, so that they stand out over it at their own level
    // of 0.7.
    Synth::Gain(beam, 0.5f);
    for (int i = 0; i < 3; ++i) {
        Signal beep = synth.Tone(Waveform::Sine, 1760.0f, 0.06f);
        // Each beep needs its own short fades, since Finish only smooths the two ends of the whole
        // sound and these edges fall inside it.
        synth.FadeIn(beep, 0.003f);
        synth.FadeOut(beep, 0.01f);
        synth.MixAt(beam, beep, 0.15f * static_cast<float>(i), 0.7f);
    }
    synth.Extend(beam, 0.2f);
    synth.Reverb(beam, 0.45f, 0.5f, 0.6f);
    synth.FadeOut(beam, 0.1f);
    return Finish(synth, std::move(beam), kEventPeak);
}

Signal SkillSelect(const Synth& synth) {
    Signal blip = Chime(synth, Sequencer::MidiToHz(88.0f), 0.18f);  // E6
    return Finish(synth, std::move(blip), kInterfacePeak);
}

Signal TowerDestroy(const Synth& synth) {
    // A heavy collapse: deep boom, long debris noise and a falling, mournful tone.
    Signal boom = synth.Tone(Waveform::Sine, Pitch{85.0f, 28.0f}, 2.0f);
    synth.ApplyDecay(boom, 0.005f, 1.6f);
    Signal debris = synth.Noise(2.0f, 1010);
    synth.LowPass(debris, 4000.0f, 150.0f);
    synth.LowPass(debris, 4000.0f, 150.0f);
    synth.ApplyDecay(debris, 0.004f, 1.9f);
    Synth::MixInto(boom, debris, 0, 1.8f);
    for (int i = 0; i < 5; ++i) {
        Signal crack = synth.Noise(0.06f, 1020u + static_cast<std::uint32_t>(i));
        synth.HighPass(crack, 1500.0f);
        synth.ApplyDecay(crack, 0.001f, 0.06f);
        // The cracks come every 0.17 seconds from 0.12 to 0.8 and weaken as 0.5, 0.25, 0.17, 0.125
        // and 0.1, like debris settling.
        synth.MixAt(boom, crack, 0.12f + 0.17f * static_cast<float>(i), 0.5f / (1.0f + i));
    }
    Signal fall = synth.Tone(Waveform::Saw, Pitch{440.0f, 110.0f}, 1.4f);
    synth.LowPass(fall, 1200.0f);
    synth.ApplyAdsr(fall, Adsr{0.05f, 0.3f, 0.6f, 0.5f}, 0.9f);
    // The falling tone starts just after the impact and lasts until 1.5 seconds, inside the two
    // seconds of the boom. It drops two octaves, from 440 to 110 Hz.
    synth.MixAt(boom, fall, 0.1f, 0.3f);
    synth.Extend(boom, 0.3f);
    synth.Reverb(boom, 0.7f, 0.4f, 0.9f);
    synth.FadeOut(boom, 0.3f);
    return Finish(synth, std::move(boom), kBigPeak);
}

Signal BosIncome(const Synth& synth) {
    // A dark horn swelling over a drum hit: something big has arrived.
    // Pitched in the low middle, where small speakers still carry it, with a sub octave
    // for those that can.
    constexpr float kSeconds = 1.6f;
    Signal horn = synth.Tone(Waveform::Saw, Pitch{110.0f, 106.0f}, kSeconds);
    // This layer and the next sit close to a fifth and an octave above the first, but not exactly
    // on them: 165.5 and 219 against 165 and 220. The small errors make the chord beat slowly,
    // like several players.
    Synth::MixInto(horn, synth.Tone(Waveform::Saw, Pitch{165.5f, 159.0f}, kSeconds), 0, 0.7f);
    Synth::MixInto(horn, synth.Tone(Waveform::Saw, Pitch{219.0f, 211.0f}, kSeconds), 0, 0.5f);
    synth.LowPass(horn, 400.0f, 2500.0f);
    synth.LowPass(horn, 600.0f, 2500.0f);
    // The sub octave joins after the two filters but before the envelope, so it skips the
    // filtering yet swells with the horn.
    Synth::MixInto(horn, synth.Tone(Waveform::Sine, Pitch{55.0f, 53.0f}, kSeconds), 0, 0.4f);
    synth.ApplyAdsr(horn, Adsr{0.4f, 0.3f, 0.8f, 0.5f}, kSeconds - 0.5f);
    Signal drum = synth.Tone(Waveform::Sine, Pitch{95.0f, 40.0f}, 0.6f);
    synth.ApplyDecay(drum, 0.002f, 0.6f);
    // The drum goes in after the envelope, because the horn's 0.4 second attack would swallow the
    // front of the hit.
    Synth::MixInto(horn, drum, 0, 1.2f);
    synth.Extend(horn, 0.3f);
    synth.Reverb(horn, 0.65f, 0.5f, 0.7f);
    synth.FadeOut(horn, 0.3f);
    return Finish(synth, std::move(horn), kBigPeak - 0.03f);
}

// Builds the raw signal for an index with a fresh Synth, so calls share no state through it. An
// unknown index gives an empty signal; Sound rejects those before it gets here.
Signal MakeSound(int index) {
    const Synth synth;
    switch (index) {
        case 0:
            return Shoot1(synth);
        case 1:
            return Shoot2(synth);
        case 2:
            return Shoot3(synth);
        case 3:
            return LevelUp(synth);
        case 4:
            return ButtonOnClick(synth);
        case 5:
            return ShockBomb(synth);
        case 6:
            return SkillEquip(synth);
        case 7:
            return MainSwich(synth);
        case 8:
            return Satallite(synth);
        case 9:
            return SkillSelect(synth);
        case 10:
            return TowerDestroy(synth);
        case 11:
            return BosIncome(synth);
        default:
            return {};
    }
}

// Splits a list of note names at spaces into MIDI numbers. For "A3 C4" the first space is at 2, so
// "A3" is taken and the search resumes at 3; no further space is found, the end becomes the size,
// 5, and "C4" is taken. Doubled spaces give empty pieces, which are skipped.
std::vector<int> ChordTones(std::string_view names) {
    std::vector<int> tones;
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        if (end > start)
            tones.push_back(Sequencer::MidiFromName(names.substr(start, end - start)));
        start = end + 1;
    }
    return tones;
}

// Eight eighth notes walking through a chord's tones in `order`.
void Arpeggio(Sequencer& score, double beat, std::string_view tones,
              const std::array<int, 8>& order, float velocity) {
    const std::vector<int> midi = ChordTones(tones);
    // An empty chord must leave here, since the modulo below would divide by zero.
    if (midi.empty())
        return;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The modulo keeps an order written for four tones usable with a smaller chord: with three
        // tones, index 3 wraps round to the root.
        const int tone = midi[static_cast<std::size_t>(order[i]) % midi.size()];
        const float accent = i % 2 == 0 ? 1.0f : 0.8f;
        score.Note(Instrument::Pluck, tone, beat + 0.5 * static_cast<double>(i), 0.5,
                   velocity * accent);
    }
}

// The strings are literals, so the raw pointers stay valid. The form of bass depends on the score:
// MenuScore plays it as a Line with lengths, while GameScore reads it as a single note name and
// builds its own rhythm.
struct Bar {
    const char* pad;    // the chord held for the bar, as a Line
    const char* bass;   // the bass line of the bar
    const char* tones;  // chord tones for the arpeggio
};

// The main menu: calm, 84 beats a minute, sixteen bars in A minor. The melody states a
// phrase, answers it, then rises in a second half over a wider progression; the drums
// come in softly after four bars.
Sequencer MenuScore() {
    constexpr std::array<Bar, 16> kBars{{
        {"A3+C4+E4+G4/4", "A2/3 E2/1", "A3 C4 E4 G4"},                     // Am7
        {"F3+A3+C4+E4/4", "F2/3 C3/1", "F3 A3 C4 E4"},                     // Fmaj7
        {"G3+C4+E4+G4/4", "C3/3 G2/1", "G3 C4 E4 G4"},                     // C
        {"G3+B3+D4+G4/4", "G2/3 D3/1", "G3 B3 D4 G4"},                     // G
        {"A3+C4+E4+G4/4", "A2/3 E2/1", "A3 C4 E4 G4"},                     // Am7
        {"F3+A3+C4+E4/4", "F2/3 C3/1", "F3 A3 C4 E4"},                     // Fmaj7
        {"G3+C4+E4+G4/4", "C3/3 G2/1", "G3 C4 E4 G4"},                     // C
        {"G3+B3+D4+G4/4", "G2/3 B2/1", "G3 B3 D4 G4"},                     // G
        {"A3+C4+D4+F4/4", "D3/3 A2/1", "A3 C4 D4 F4"},                     // Dm7
        {"G3+A3+C4+E4/4", "A2/3 E2/1", "G3 A3 C4 E4"},                     // Am7
        {"F3+A3+C4+E4/4", "F2/3 C3/1", "F3 A3 C4 E4"},                     // Fmaj7
        {"G3+B3+C4+E4/4", "C3/3 G2/1", "G3 B3 C4 E4"},                     // Cmaj7
        {"A3+C4+D4+F4/4", "D3/3 A2/1", "A3 C4 D4 F4"},                     // Dm7
        {"G3+B3+D4+E4/4", "E2/3 B2/1", "G3 B3 D4 E4"},                     // Em7
        {"F3+A3+C4+E4/4", "F2/3 C3/1", "F3 A3 C4 E4"},                     // Fmaj7
        {"G3+C4+D4+G4/2 G3+B3+D4+G4/2", "G2/2 G2/1 D3/1", "G3 B3 D4 G4"},  // Gsus4 G
    }};
    // Sixteen bars of four beats make the 64 beats given here, about 45.7 seconds at this tempo.
    // Adding or removing a bar means changing this number and the melody too.
    Sequencer score(84.0, 64.0);
    // Levels balanced by measured loudness: the melody on top, then bass, pad and arpeggio,
    // with the drums only a pulse underneath.
    score.SetGain(Instrument::Pad, 0.056f);
    score.SetGain(Instrument::Bass, 0.16f);
    score.SetGain(Instrument::Pluck, 0.43f);
    score.SetGain(Instrument::Bell, 0.44f);
    score.SetGain(Instrument::Kick, 0.44f);
    score.SetGain(Instrument::Hat, 0.5f);
    score.SetReverb(0.8f, 0.5f);
    score.SetReverbSend(Instrument::Pad, 0.5f);
    score.SetReverbSend(Instrument::Pluck, 0.7f);
    score.SetReverbSend(Instrument::Bell, 0.8f);
    score.SetReverbSend(Instrument::Bass, 0.1f);
    score.SetReverbSend(Instrument::Hat, 0.4f);

    constexpr std::array<int, 8> kUpDown{0, 1, 2, 3, 2, 1, 2, 3};
    // Both orders index the four tones of a chord, so each value must be 0 or more. The second
    // leaps between tones instead of stepping, which gives the later half more movement.
    constexpr std::array<int, 8> kRolling{0, 2, 1, 3, 2, 1, 3, 2};
    for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
        const double beat = 4.0 * static_cast<double>(bar);
        score.Line(Instrument::Pad, beat, kBars[bar].pad, 0.9f);
        score.Line(Instrument::Bass, beat, kBars[bar].bass, 0.8f);
        // The bar index counts from zero, so 4 is the fifth bar. The music builds in layers: pad,
        // bass and melody alone, then arpeggio, one kick and off-beat hats, and from index 8 a
        // second kick and the other arpeggio order.
        if (bar >= 4)
            Arpeggio(score, beat, kBars[bar].tones, bar < 8 ? kUpDown : kRolling, 0.8f);
        if (bar >= 4) {
            score.Hit(Instrument::Kick, beat, 0.9f);
            if (bar >= 8)
                score.Hit(Instrument::Kick, beat + 2.0, 0.6f);
            for (int off = 0; off < 4; ++off)
                score.Hit(Instrument::Hat, beat + off + 0.5, 0.8f);
        }
    }
    // The phrase and its answer (bars 1-8), then the second half (bars 9-16).
    double at = 0.0;
    // Line returns the beat where it stopped, which places the next phrase. The lengths must
    // therefore add up: this one is 1.5 + 0.5 + 1 + 1 + 2 + 1 + 1 = 8 beats, two bars, and eight
    // such phrases fill the 64. A wrong length would push all later phrases off their chords.
    at = score.Line(Instrument::Bell, at, "E5/1.5 D5/.5 C5/1 E5/1 A5/2 G5/1 E5/1", 0.8f);
    at = score.Line(Instrument::Bell, at, "G5/1.5 E5/.5 D5/1 C5/1 D5/3 r/1", 0.75f);
    at = score.Line(Instrument::Bell, at, "E5/1.5 D5/.5 C5/1 E5/1 A5/1 C6/1 B5/1 A5/1", 0.8f);
    at = score.Line(Instrument::Bell, at, "G5/1.5 E5/.5 G5/1 C6/1 B5/3 r/1", 0.75f);
    at = score.Line(Instrument::Bell, at, "F5/1 E5/.5 D5/.5 C5/1 D5/1 E5/2 C5/1 A4/1", 0.8f);
    at = score.Line(Instrument::Bell, at, "C5/1 A4/.5 C5/.5 F5/1 E5/1 E5/3 r/1", 0.75f);
    at = score.Line(Instrument::Bell, at, "F5/1.5 E5/.5 D5/1 F5/1 G5/1.5 E5/.5 B4/1 E5/1", 0.8f);
    score.Line(Instrument::Bell, at, "A5/1 G5/1 F5/1 E5/1 D5/2 B4/1 r/1", 0.75f);
    return score;
}

// A run: driving, 116 beats a minute, twenty-four bars in E minor. Four bars of groove,
// a bell motif, the lead's theme over the same chords, then a bridge that turns through
// A minor and a dominant back home.
Sequencer GameScore() {
    constexpr std::array<Bar, 8> kVerse{{
        {"G3+B3+E4/4", "E2", "E4 G4 B4 E5"},    // Em
        {"G3+C4+E4/4", "C2", "C4 E4 G4 C5"},    // C
        {"G3+B3+D4/4", "G2", "D4 G4 B4 D5"},    // G
        {"F#3+A3+D4/4", "D2", "D4 F#4 A4 D5"},  // D
        {"G3+B3+E4/4", "E2", "E4 G4 B4 E5"},    // Em
        {"G3+C4+E4/4", "C2", "C4 E4 G4 C5"},    // C
        {"G3+B3+D4/4", "G2", "D4 G4 B4 D5"},    // G
        {"F#3+A3+D4/4", "D2", "D4 F#4 A4 D5"},  // D
    }};
    constexpr std::array<Bar, 8> kBridge{{
        {"A3+C4+E4/4", "A2", "A3 C4 E4 A4"},         // Am
        {"G3+B3+E4/4", "E2", "E4 G4 B4 E5"},         // Em
        {"G3+C4+E4/4", "C2", "C4 E4 G4 C5"},         // C
        {"F#3+A3+D4/4", "D2", "D4 F#4 A4 D5"},       // D
        {"A3+C4+E4/4", "A2", "A3 C4 E4 A4"},         // Am
        {"G3+B3+E4/4", "E2", "E4 G4 B4 E5"},         // Em
        {"G3+C4+E4/4", "C2", "C4 E4 G4 C5"},         // C
        {"F#3+A3+B3+D#4/4", "B1", "B3 D#4 F#4 A4"},  // B7
    }};
    // Twenty-four bars of four beats make 96, about 49.7 seconds at this tempo. The loop bound,
    // the chord tables and the melody positions below all rely on that count.
    Sequencer score(116.0, 96.0);
    score.SetGain(Instrument::Pad, 0.053f);
    score.SetGain(Instrument::Bass, 0.135f);
    score.SetGain(Instrument::Pluck, 0.45f);
    score.SetGain(Instrument::Bell, 0.42f);
    score.SetGain(Instrument::Lead, 0.2f);
    score.SetGain(Instrument::Kick, 0.55f);
    score.SetGain(Instrument::Snare, 0.83f);
    score.SetGain(Instrument::Hat, 0.7f);
    score.SetReverb(0.6f, 0.5f);
    score.SetReverbSend(Instrument::Pad, 0.4f);
    score.SetReverbSend(Instrument::Pluck, 0.4f);
    score.SetReverbSend(Instrument::Bell, 0.6f);
    score.SetReverbSend(Instrument::Lead, 0.4f);
    score.SetReverbSend(Instrument::Snare, 0.3f);

    constexpr std::array<int, 8> kRising{0, 1, 2, 3, 1, 2, 3, 2};
    for (int bar = 0; bar < 24; ++bar) {
        // The verse is played twice, for bar indices 0 to 7 and 8 to 15, and the bridge once for
        // 16 to 23. Bar 18, for example, takes bridge entry 2.
        const Bar& chord = bar < 16 ? kVerse[static_cast<std::size_t>(bar % 8)]
                                    : kBridge[static_cast<std::size_t>(bar - 16)];
        const double beat = 4.0 * bar;
        score.Line(Instrument::Pad, beat, chord.pad, bar < 4 ? 0.6f : 0.9f);
        // Eighth-note bass, jumping the octave on the off-beat of two and four.
        const int root = Sequencer::MidiFromName(chord.bass);
        for (int i = 0; i < 8; ++i) {
            // Steps 3 and 7 fall at 1.5 and 3.5 beats into the bar; adding 12 semitones lifts them
            // an octave. Each note lasts 0.45 of its 0.5 beat, so repeated notes stay separate.
            const int midi = i == 3 || i == 7 ? root + 12 : root;
            score.Note(Instrument::Bass, midi, beat + 0.5 * i, 0.45, i % 2 == 0 ? 0.9f : 0.7f);
        }
        Arpeggio(score, beat, chord.tones, kRising, bar >= 16 ? 0.6f : 0.85f);
        score.Hit(Instrument::Kick, beat, 1.0f);
        score.Hit(Instrument::Kick, beat + 2.0, 0.9f);
        // Every second bar gets an extra kick half a beat after its second one, so the groove
        // repeats over two bars rather than one.
        if (bar % 2 == 1)
            score.Hit(Instrument::Kick, beat + 2.5, 0.6f);
        if (bar >= 4) {
            score.Hit(Instrument::Snare, beat + 1.0, 0.9f);
            score.Hit(Instrument::Snare, beat + 3.0, 0.9f);
        }
        for (int i = 0; i < 8; ++i)
            score.Hit(Instrument::Hat, beat + 0.5 * i, i % 2 ? 1.0f : 0.6f);
        // A small snare run into each new section.
        if (bar == 15 || bar == 23) {
            // Four sixteenth notes fill the last beat and grow from 0.4 through 0.55 and 0.7 to
            // 0.85. The first falls together with the regular snare on that beat.
            for (int i = 0; i < 4; ++i)
                score.Hit(Instrument::Snare, beat + 3.0 + 0.25 * i, 0.4f + 0.15f * i);
        }
    }
    double at = 16.0;  // the bell motif, bars 5-8
    // Two phrases of eight beats each carry the bell from beat 16 to 32, exactly where the lead
    // enters.
    at = score.Line(Instrument::Bell, at, "B5/1.5 A5/.5 G5/2 G5/1.5 E5/.5 C5/2", 0.8f);
    score.Line(Instrument::Bell, at, "D5/1.5 G5/.5 B5/2 A5/3 r/1", 0.8f);
    at = 32.0;  // the theme, bars 9-16
    at = score.Line(Instrument::Lead, at,
                    "B4/.5 E5/.5 G5/.5 B5/1 A5/.5 G5/1 E5/.5 G5/.5 E5/.5 C5/1.5 r/1");
    at = score.Line(Instrument::Lead, at,
                    "D5/.5 G5/.5 B5/.5 D6/1 B5/.5 A5/1 F#5/1.5 E5/.5 D5/1 r/1");
    at = score.Line(Instrument::Lead, at,
                    "B4/.5 E5/.5 G5/.5 B5/1 A5/.5 G5/1 E5/.5 G5/.5 C6/1 B5/1 G5/1");
    at = score.Line(Instrument::Lead, at, "A5/1 G5/.5 F#5/.5 G5/1 D5/1 F#5/2 A5/1 r/1");
    // The bridge, bars 17-24.
    at = score.Line(Instrument::Lead, at, "C6/1.5 B5/.5 A5/1 E5/1 G5/1.5 F#5/.5 E5/1 B4/1");
    // The position is not reset for the bridge: the theme's four phrases of eight beats run from
    // 32 to 64, which is where bar 17 starts, and the bridge's four end at 96.
    at =
        score.Line(Instrument::Lead, at, "C5/.5 E5/.5 G5/1 E5/.5 G5/.5 C6/1 D6/2 C6/.5 B5/.5 A5/1");
    at = score.Line(Instrument::Lead, at, "C6/1.5 B5/.5 A5/1 C6/1 B5/1.5 G5/.5 E5/1 G5/1");
    score.Line(Instrument::Lead, at, "G5/1 C6/1 B5/1 G5/1 A5/1.5 F#5/.5 D#5/1 F#5/1");
    return score;
}

// The mutex guards both arrays. An empty pointer means not made yet, and nothing here clears a
// slot once filled, so the cache keeps its clips until the program ends.
struct Cache {
    std::mutex mutex;
    std::array<std::shared_ptr<const engine::AudioClip>, SoundLibrary::kSoundCount> sounds;
    std::array<std::shared_ptr<const engine::AudioClip>, 2> music;
};

// A local static is built on first use, and the language makes that happen once even when several
// threads arrive together.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Atomic because MusicSteps raises it before taking the lock, and MusicRenderCount reads it
// without one.
std::atomic<int> musicRenders{0};

}  // namespace

std::string_view SoundLibrary::SoundName(int index) {
    return index >= 0 && index < kSoundCount ? kSoundNames[static_cast<std::size_t>(index)]
                                             : std::string_view{};
}

// Returns null for an index out of range. The lock is held while the sound is made, so a second
// caller waits and then gets the same clip instead of making its own.
std::shared_ptr<const engine::AudioClip> SoundLibrary::Sound(int index) {
    if (index < 0 || index >= kSoundCount)
        return nullptr;
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    auto& clip = cache.sounds[static_cast<std::size_t>(index)];
    if (!clip)
        clip = Synth().MakeClip(std::string(SoundName(index)), MakeSound(index));
    return clip;
}

// Renders the whole track under the lock, which also holds up any effect requested meanwhile.
// MusicSteps does its rendering outside the lock and fills the same slot.
std::shared_ptr<const engine::AudioClip> SoundLibrary::Music(bool game) {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    auto& clip = cache.music[game ? 1 : 0];
    if (!clip) {
        clip = MusicScore(game).RenderClip(MusicName(game), kMusicPeak);
        ++musicRenders;
    }
    return clip;
}

std::shared_ptr<const engine::AudioClip> SoundLibrary::Music(
    bool game, const std::filesystem::path& cacheFolder) {
    std::shared_ptr<const engine::AudioClip> clip;
    const engine::ClipWorker::Steps steps =
        MusicSteps(game, cacheFolder, std::chrono::nanoseconds::max());
    // With no practical limit on the slice, a step need not stop early for time, but only a true
    // result means that the clip is set, so the call is repeated until then.
    while (!steps(clip)) {
    }
    return clip;
}

// Returns a function to be called until it gives true, at which point the clip is in its argument.
// Nothing is built here: the score and the render are created on the first call, so that cost
// falls on whichever thread runs the steps.
engine::ClipWorker::Steps SoundLibrary::MusicSteps(bool game, std::filesystem::path cacheFolder,
                                                   std::chrono::nanoseconds slice) {
    std::shared_ptr<engine::TrackRender> render;
    return [game, folder = std::move(cacheFolder), slice,
            render](std::shared_ptr<const engine::AudioClip>& out) mutable {
        Cache& cache = TheCache();
        if (!render) {
            {
                // This inner scope ends the lock before the render is created. A track already in
                // memory finishes on the first call, without touching the folder.
                const std::lock_guard lock(cache.mutex);
                if (auto clip = cache.music[game ? 1 : 0]) {
                    out = std::move(clip);
                    return true;
                }
            }
            // Outside the lock: a render takes a while, and effects may be asked for
            // meanwhile.
            render = std::make_shared<engine::TrackRender>(
                engine::TrackCache(folder), MusicName(game), MusicScore(game), kMusicPeak);
        }
        if (!render->Step(slice))
            return false;
        // Counts only when the render reports that it rendered the track, so the total can stay
        // below the number of tracks delivered.
        if (render->Rendered())
            ++musicRenders;
        const std::lock_guard lock(cache.mutex);
        auto& kept = cache.music[game ? 1 : 0];
        // Another caller may have filled the slot while this render ran unlocked. The first clip
        // stored wins and the later one is dropped, so the callers still share one clip.
        if (!kept)
            kept = render->Clip();
        out = kept;
        return true;
    };
}

// One total for both tracks, counting the renders of Music as well as those of MusicSteps.
int SoundLibrary::MusicRenderCount() {
    return musicRenders.load();
}

// Builds a new score on each call; only rendered clips are cached.
Sequencer SoundLibrary::MusicScore(bool game) {
    return game ? GameScore() : MenuScore();
}

}  // namespace quadrant
