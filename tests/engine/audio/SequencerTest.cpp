/*
 * Tests the score side of the audio code: note names, the text notation for lines of notes, and
 * the rendering of a whole score to a loop. Notes are placed in beats, and at 120 beats a minute a
 * beat lasts half a second, or 22050 frames. The render tests share one score whose notes can all
 * be moved round the loop by a number of beats, which is how the seam is checked.
 */
#include "engine/audio/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SequencerNotes, NamesMapToMidiNumbers) {
    struct Case {
        const char* name;
        int midi;
    };
    // A number is 12 * (octave + 1) plus the steps above C, so F#3 is 48 + 6 = 54. Accidentals may
    // cross the octave: Cb4 is 59 and B#3 is 60. Names that cannot be read give -1, and so do
    // notes above 127, such as E10, which would be 136.
    const Case cases[] = {
        {"C4", 60},  {"A4", 69},  {"a4", 69}, {"F#3", 54}, {"Bb2", 46},
        {"Cb4", 59}, {"B#3", 60}, {"C-1", 0}, {"G9", 127}, {"E10", -1},
        {"H3", -1},  {"C", -1},   {"C#", -1}, {"", -1},    {"C4x", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sequencer::MidiFromName(c.name), c.midi) << c.name;
    EXPECT_FLOAT_EQ(Sequencer::MidiToHz(69.0f), 440.0f);
    EXPECT_NEAR(Sequencer::MidiToHz(60.0f), 261.6256f, 1e-3f);
}

TEST(SequencerNotes, LinesPlaceNotesChordsAndRestsOneAfterAnother) {
    struct Expected {
        int midi;
        double beat, length;
    };
    struct Case {
        const char* line;
        double start;
        double end;
        int invalid;
        std::vector<Expected> notes;
    };
    // In the first line C4 fills beats 4 to 5, the rest takes half a beat, and both chord notes
    // start at 5.5 and last 2 beats, so the line ends at 7.5. In the last line a chord with one
    // bad name is dropped whole and counts once; D4 is bad because it has no length.
    const Case cases[] = {
        {"C4/1 r/.5 E4+G4/2", 4.0, 7.5, 0, {{60, 4.0, 1.0}, {64, 5.5, 2.0}, {67, 5.5, 2.0}}},
        {"  A3/0.25   B3/1.75 ", 0.0, 2.0, 0, {{57, 0.0, 0.25}, {59, 0.25, 1.75}}},
        // Bad tokens are counted and take no time.
        {"X4/1 C4/1 D4 E4/x E4+Q/1", 0.0, 1.0, 4, {{60, 0.0, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Sequencer score(120.0, 16.0);
        // Line returns the beat at which it ended, so a following line can start there.
        EXPECT_DOUBLE_EQ(score.Line(Instrument::Lead, c.start, c.line, 0.5f), c.end);
        EXPECT_EQ(score.InvalidTokens(), c.invalid);
        ASSERT_EQ(score.Notes().size(), c.notes.size());
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            const NoteEvent& note = score.Notes()[i];
            EXPECT_EQ(note.midi, c.notes[i].midi);
            EXPECT_DOUBLE_EQ(note.beat, c.notes[i].beat);
            EXPECT_DOUBLE_EQ(note.lengthBeats, c.notes[i].length);
            EXPECT_EQ(note.instrument, Instrument::Lead);
            EXPECT_FLOAT_EQ(note.velocity, 0.5f);
        }
    }
}

// A score with every instrument, notes ringing past the end and a reverb.
Sequencer TestScore(double shiftBeats) {
    constexpr double kLoop = 8.0;
    Sequencer score(120.0, kLoop);
    score.SetReverb(0.6f, 0.5f);
    for (std::size_t i = 0; i < kInstrumentCount; ++i) {
        score.SetReverbSend(static_cast<Instrument>(i), 0.5f);
    }
    // Moves a beat and wraps it into the loop: with a shift of 3, beat 6 becomes 9 and so lands on
    // 1.
    auto at = [&](double beat) { return std::fmod(beat + shiftBeats, kLoop); };
    score.Note(Instrument::Pad, 57, at(6.0), 2.0, 0.8f);
    score.Note(Instrument::Pad, 64, at(6.0), 2.0, 0.8f);
    // Starts at 7.5 and lasts one beat, so unshifted it runs half a beat past the loop's end.
    score.Note(Instrument::Bell, 76, at(7.5), 1.0);
    score.Note(Instrument::Lead, 72, at(1.0), 1.5);
    score.Note(Instrument::Pluck, 60, at(2.0), 0.5);
    score.Note(Instrument::Bass, 45, at(0.0), 1.0);
    score.Hit(Instrument::Kick, at(0.0));
    score.Hit(Instrument::Snare, at(7.75));
    score.Hit(Instrument::Hat, at(3.5));
    return score;
}

TEST(SequencerRender, LoopIsExactlyItsBeatsLongAndRendersTheSameEveryTime) {
    const Sequencer score = TestScore(0.0);
    const Signal loop = score.RenderLoop();
    EXPECT_EQ(loop.size(), 8u * 22050u);  // 8 beats at 120 a minute
    // Compares sample for sample with a score built afresh, so any unseeded randomness in
    // rendering would fail here.
    EXPECT_EQ(loop, TestScore(0.0).RenderLoop());
    EXPECT_GT(Synth::Rms(loop), 0.01f);
}

// The loop is seamless when moving every note by some beats only turns the loop round:
// then nothing depends on where the loop happens to start and end.
TEST(SequencerRender, LoopSeamIsInvisible) {
    constexpr std::size_t kShiftFrames = 3 * 22050;
    const Signal plain = TestScore(0.0).RenderLoop();
    const Signal shifted = TestScore(3.0).RenderLoop();
    ASSERT_EQ(plain.size(), shifted.size());
    const float tolerance = 1e-4f * Synth::Peak(plain);
    float worst = 0.0f;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Sample i of the plain loop must turn up three beats later in the shifted one, wrapping
        // at the end.
        worst = std::max(worst, std::abs(shifted[(i + kShiftFrames) % plain.size()] - plain[i]));
    }
    EXPECT_LT(worst, tolerance);
}

TEST(SequencerRender, ClipStaysUnderItsPeak) {
    Sequencer score = TestScore(0.0);
    // A kick on every half beat from 0 to 7.5 is piled on the score to make it louder. The peak
    // must stay below 0.5 and still come within a tenth of it.
    for (int i = 0; i < 16; ++i)
        score.Hit(Instrument::Kick, 0.5 * i, 1.0f);
    const auto clip = score.RenderClip("Test", 0.5f);
    EXPECT_EQ(clip->Name(), "Test");
    EXPECT_LT(clip->Peak(), 0.5f);
    EXPECT_GT(clip->Peak(), 0.45f);
    EXPECT_NEAR(clip->Duration(), 4.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
