/*
 * Checks the game's built-in clips and music by measuring their samples: length, peak, silence at
 * the edges, average loudness and difference from one another. Clips are asked for by index and
 * must be the same object on each request; the comparisons below rely on that. The scores behind
 * the music are checked separately as lists of notes.
 */
#include "game/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quadrant {
namespace {

using engine::AudioClip;

TEST(SoundLibrary, EverySoundIsItsNamedShortCleanClip) {
    struct Case {
        const char* name;
        float shortest, longest;  // seconds
    };
    // In the order of the game's sound names.
    const Case cases[SoundLibrary::kSoundCount] = {
        {"Shoot1", 0.08f, 0.2f},      {"Shoot2", 0.08f, 0.2f},        {"Shoot3", 0.08f, 0.2f},
        {"LevelUp", 0.3f, 1.5f},      {"ButtonOnClick", 0.02f, 0.2f}, {"ShockBomb", 0.5f, 2.5f},
        {"SkillEquip", 0.1f, 0.8f},   {"MainSwich", 0.1f, 0.6f},      {"Satallite", 0.4f, 2.0f},
        {"SkillSelect", 0.05f, 0.5f}, {"TowerDestroy", 1.0f, 3.0f},   {"BosIncome", 0.8f, 2.5f},
    };
    for (int i = 0; i < SoundLibrary::kSoundCount; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto clip = SoundLibrary::Sound(i);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(SoundLibrary::SoundName(i), c.name);
        EXPECT_EQ(clip->SampleRate(), AudioClip::kDefaultSampleRate);
        EXPECT_GE(clip->Duration(), c.shortest);
        EXPECT_LE(clip->Duration(), c.longest);
        // Loud enough to be heard, yet with room left below the full level of 1.0.
        EXPECT_GT(clip->Peak(), 0.3f);
        EXPECT_LT(clip->Peak(), 0.9f);
        // Starts and ends at rest, so playing it does not click.
        const std::vector<float>& s = clip->Samples();
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        // Compares the objects, not their samples, so a second clip with equal content would fail.
        EXPECT_EQ(SoundLibrary::Sound(i), clip) << "made once and kept";
    }
    // Both ends are tested: -1 and kSoundCount are the nearest indexes outside the valid range,
    // and they give null.
    EXPECT_EQ(SoundLibrary::Sound(-1), nullptr);
    EXPECT_EQ(SoundLibrary::Sound(SoundLibrary::kSoundCount), nullptr);
    EXPECT_TRUE(SoundLibrary::SoundName(SoundLibrary::kSoundCount).empty());
}

TEST(SoundLibrary, NoTwoSoundsAreTheSame) {
    for (int i = 0; i < SoundLibrary::kSoundCount; ++i) {
        for (int j = i + 1; j < SoundLibrary::kSoundCount; ++j) {
            // The library keeps its clips, so these references stay good through the comparison.
            const auto& a = SoundLibrary::Sound(i)->Samples();
            const auto& b = SoundLibrary::Sound(j)->Samples();
            float difference = 0.0f;
            // Only the part that both clips share is compared; differing lengths already make them
            // different. For equal lengths one pair of samples more than 0.1 apart is enough.
            for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                difference = std::max(difference, std::abs(a[k] - b[k]));
            }
            EXPECT_TRUE(a.size() != b.size() || difference > 0.1f)
                << SoundLibrary::SoundName(i) << " sounds like " << SoundLibrary::SoundName(j);
        }
    }
}

// The seam of the loops is the sequencer's business and is tested with it.
TEST(SoundLibrary, MusicIsLongAndSitsUnderTheEffects) {
    // Starts at the full level, so the first effect below it replaces it. The music's highest peak
    // must stay under the lowest peak of all the effects.
    float quietestEffect = 1.0f;
    for (int i = 0; i < SoundLibrary::kSoundCount; ++i) {
        quietestEffect = std::min(quietestEffect, SoundLibrary::Sound(i)->Peak());
    }
    for (bool game : {false, true}) {
        SCOPED_TRACE(game ? "game" : "menu");
        const auto track = SoundLibrary::Music(game);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->Name(), game ? "GameMusic" : "MenuMusic");
        EXPECT_EQ(SoundLibrary::Music(game), track);
        EXPECT_GE(track->Duration(), 30.0f);
        EXPECT_LE(track->Duration(), 60.0f);
        EXPECT_LT(track->Peak(), quietestEffect);
        const std::vector<float>& s = track->Samples();
        // The root of the mean square measures loudness over the whole track. The peak could not
        // do so, as one spike in a silent track would satisfy it.
        float sum = 0.0f;
        for (float v : s)
            sum += v * v;
        EXPECT_GT(std::sqrt(sum / static_cast<float>(s.size())), 0.03f) << "hardly audible";
    }
    // Differing lengths are enough to show that the two tracks are not the same one.
    EXPECT_NE(SoundLibrary::Music(true)->Samples().size(),
              SoundLibrary::Music(false)->Samples().size());
}

TEST(SoundLibrary, ScoresAreWrittenCorrectly) {
    for (bool game : {false, true}) {
        SCOPED_TRACE(game ? "game" : "menu");
        const engine::Sequencer score = SoundLibrary::MusicScore(game);
        // Zero means that no token of the written score was rejected, so no note was silently
        // lost.
        EXPECT_EQ(score.InvalidTokens(), 0);
        for (const engine::NoteEvent& note : score.Notes()) {
            EXPECT_GE(note.beat, 0.0);
            // Every note ends inside the loop (its release may ring on round the seam).
            EXPECT_LE(note.beat + note.lengthBeats, score.LoopBeats() + 1e-9);
            EXPECT_GE(note.midi, 0);
        }
    }
}

}  // namespace
}  // namespace quadrant
