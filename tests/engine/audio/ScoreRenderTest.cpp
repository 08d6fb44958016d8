#include "engine/audio/ScoreRender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/Sequencer.h"

namespace engine {
namespace {

// FNV-1a over the samples' bits: a render must give exactly these samples.
std::uint64_t Hash(const Signal& samples) {
    std::uint64_t h = 1469598103934665603ull;
    for (float f : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof(bits));
        h ^= bits;
        h *= 1099511628211ull;
    }
    return h;
}

// One bar with a tail that wraps round, two instruments sent to the reverb, drums and a
// note of no length (which sounds nothing).
Sequencer ReverbScore() {
    Sequencer score(240.0, 4.0, 8000);
    score.Line(Instrument::Pluck, 0.0, "C4/1 E4/1");
    score.Note(Instrument::Bell, 60, 2.0, 1.0);
    score.Note(Instrument::Pad, 64, 3.5, 2.0);
    score.Note(Instrument::Bass, 40, 1.0, 0.0);
    score.Hit(Instrument::Kick, 0.0);
    score.Hit(Instrument::Hat, 1.5);
    score.SetReverbSend(Instrument::Bell, 0.5f);
    score.SetReverbSend(Instrument::Pad, 0.3f);
    return score;
}

Sequencer DryScore() {
    Sequencer score(240.0, 4.0, 8000);
    score.Line(Instrument::Pluck, 0.0, "C4/1 E4/1");
    return score;
}

// The samples these scores gave when the whole render was one call, before it came in
// slices: slicing must change nothing, whoever renders (a thread or the frames).
TEST(ScoreRender, SlicedRendersGiveTheSamplesOfTheWholeRender) {
    struct Case {
        const char* name;
        Sequencer score;
        bool levelled;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"loop with reverb", ReverbScore(), false, 0xaa2075683e0dc246ull},
        {"levelled clip", ReverbScore(), true, 0x9ca7e91ba61cee62ull},
        {"loop without reverb", DryScore(), false, 0xd303a0bbe887fbedull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreRender render = c.levelled ? ScoreRender(c.score, "Song", 0.5f) : ScoreRender(c.score);
        int steps = 1;
        while (!render.Step())
            ++steps;
        // A slice is at most one note or one pass of the reverb.
        EXPECT_GE(steps, static_cast<int>(c.score.Notes().size()));
        EXPECT_TRUE(render.Done());
        EXPECT_TRUE(render.Step()) << "a finished render stays finished";
        if (c.levelled) {
            ASSERT_NE(render.Clip(), nullptr);
            EXPECT_EQ(render.Clip()->Name(), "Song");
            EXPECT_EQ(Hash(render.Clip()->Samples()), c.hash);
            EXPECT_EQ(render.Clip()->Samples(), c.score.RenderClip("Song", 0.5f)->Samples());
        } else {
            const Signal loop = render.TakeLoop();
            EXPECT_EQ(loop.size(), c.score.LoopFrames());
            EXPECT_EQ(Hash(loop), c.hash);
            EXPECT_EQ(loop, c.score.RenderLoop());
        }
    }
}

TEST(ScoreRender, AnEmptyScoreIsASilentLoopAtTheFirstStep) {
    const Sequencer score(120.0, 2.0, 8000);
    ScoreRender render(score);
    EXPECT_TRUE(render.Step());
    const Signal loop = render.TakeLoop();
    EXPECT_EQ(loop.size(), score.LoopFrames());
    EXPECT_EQ(loop, Signal(score.LoopFrames(), 0.0f));
}

}  // namespace
}  // namespace engine
