#include "engine/audio/TrackRender.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Sequencer.h"
#include "engine/audio/TrackCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

Sequencer SmallScore() {
    Sequencer score(240.0, 4.0, 8000);
    score.Line(Instrument::Pluck, 0.0, "C4/1 E4/1");
    score.Note(Instrument::Bell, 60, 2.0, 1.0);
    score.Hit(Instrument::Kick, 0.0);
    score.SetReverbSend(Instrument::Bell, 0.5f);
    return score;
}

class TrackRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("quadrant_track_render_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// With no time to spare each Step is one slice: the track is rendered over many steps,
// stored only at the end, and is the track LoadOrRenderTrack gives.
TEST_F(TrackRenderTest, SlicesRenderThenStoreTheTrackOfAWholeCall) {
    const TrackCache cache(folder);
    TrackRender render(cache, "Song", SmallScore(), 0.5f);
    int steps = 0;
    while (!render.Step(std::chrono::nanoseconds(0))) {
        ++steps;
        EXPECT_FALSE(fs::exists(cache.PathOf("Song"))) << "stored before the render ended";
        ASSERT_LT(steps, 1000);
    }
    EXPECT_GT(steps, static_cast<int>(SmallScore().Notes().size()));
    EXPECT_TRUE(render.Rendered());
    EXPECT_TRUE(fs::exists(cache.PathOf("Song")));
    ASSERT_NE(render.Clip(), nullptr);
    EXPECT_EQ(render.Clip()->Samples(), SmallScore().RenderClip("Song", 0.5f)->Samples());

    // The next one finds the stored copy in its first slice.
    TrackRender again(cache, "Song", SmallScore(), 0.5f);
    EXPECT_TRUE(again.Step(std::chrono::nanoseconds(0)));
    EXPECT_FALSE(again.Rendered());
    EXPECT_EQ(again.Clip()->Samples(), render.Clip()->Samples());
}

// A generous budget finishes in one Step; a cache that cannot be written still gives
// the track.
TEST_F(TrackRenderTest, OneLongStepFinishesEvenWhereTheCacheCannotBeWritten) {
    fs::create_directories(folder);
    const fs::path blocked = folder / "file";
    { std::ofstream(blocked) << "not a folder"; }
    TrackRender render(TrackCache(blocked / "tracks"), "Song", SmallScore(), 0.5f);
    EXPECT_TRUE(render.Step(std::chrono::hours(1)));
    EXPECT_TRUE(render.Rendered());
    EXPECT_EQ(render.Clip()->Samples(), SmallScore().RenderClip("Song", 0.5f)->Samples());
}

}  // namespace
}  // namespace engine
