/*
 * Checks that a rendered track comes back from disk only when the stored file is intact and was
 * made from the same score at the same level. The tests go through Get, which builds a new cache
 * object over one folder for each call, so a hit cannot rest on state held in an earlier object. A
 * flag set by the call tells a render from a read, and the samples are compared with a direct
 * RenderClip of the same score. Both the score and the level must match those of the first call
 * for a hit.
 */
#include "engine/audio/TrackCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/Sequencer.h"
#include "engine/core/Storage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A one-bar score: short to render, with a reverb tail and a drum so the render does
// more than copy a tone.
Sequencer SmallScore(int midi = 60) {
    // The third argument is the sample rate that the first test expects back from the cached clip.
    Sequencer score(240.0, 4.0, 8000);
    score.Line(Instrument::Pluck, 0.0, "C4/1 E4/1");
    score.Note(Instrument::Bell, midi, 2.0, 1.0);
    score.Hit(Instrument::Kick, 0.0);
    score.SetReverbSend(Instrument::Bell, 0.5f);
    return score;
}

class TrackCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() /
                 ("quadrant_tracks_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::shared_ptr<const AudioClip> Get(const Sequencer& score, bool& rendered) {
        return LoadOrRenderTrack(TrackCache(folder), "Song", score, 0.5f, &rendered);
    }
    fs::path File() const { return TrackCache(folder).PathOf("Song"); }

    fs::path folder;
};

TEST_F(TrackCacheTest, ACachedTrackEqualsAFreshRender) {
    const Sequencer score = SmallScore();
    const auto fresh = score.RenderClip("Song", 0.5f);
    bool rendered = false;
    const auto first = Get(score, rendered);
    EXPECT_TRUE(rendered);
    ASSERT_TRUE(fs::exists(File()));
    // The flag is still true from the first call, so the check below also proves that a hit resets
    // it.
    const auto cached = Get(score, rendered);
    EXPECT_FALSE(rendered);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Name(), "Song");
    EXPECT_EQ(cached->SampleRate(), 8000);
    EXPECT_EQ(cached->Samples(), fresh->Samples());  // bit for bit
    EXPECT_EQ(first->Samples(), fresh->Samples());
}

TEST_F(TrackCacheTest, AnotherScoreOrLevelIsNotTakenFromTheCache) {
    const Sequencer score = SmallScore();
    // Two scores built separately give the same fingerprint, so it depends on content and not on
    // the object.
    EXPECT_EQ(score.Fingerprint(), SmallScore().Fingerprint());
    EXPECT_NE(score.Fingerprint(), SmallScore(62).Fingerprint());
    Sequencer louder = SmallScore();
    louder.SetGain(Instrument::Bell, 0.9f);
    EXPECT_NE(score.Fingerprint(), louder.Fingerprint());
    EXPECT_NE(TrackKey(score, 0.5f), TrackKey(score, 0.6f));

    bool rendered = false;
    // Fills the file under the name "Song". The changed score asks for the same name, so only the
    // key can keep the old samples from being returned.
    Get(score, rendered);
    const auto changed = Get(SmallScore(62), rendered);
    EXPECT_TRUE(rendered);
    EXPECT_EQ(changed->Samples(), SmallScore(62).RenderClip("Song", 0.5f)->Samples());
}

// Whatever happened to the file, the track is rendered again, the file is rewritten, and
// the start after that reads it.
TEST_F(TrackCacheTest, ADamagedFileIsRenderedAgainAndRewritten) {
    const auto edit = [](std::function<void(std::string&)> change) { return change; };
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"empty", edit([](std::string& f) { f.clear(); })},
        {"header only", edit([](std::string& f) { f.resize(28); })},
        {"cut short", edit([](std::string& f) { f.resize(f.size() / 2); })},
        {"one sample changed", edit([](std::string& f) { f[f.size() / 2] ^= 0x40; })},
        {"checksum changed", edit([](std::string& f) { f.back() ^= 0x01; })},
        {"other magic", edit([](std::string& f) { f[0] = 'X'; })},
        {"frame count too big", edit([](std::string& f) { f[20] ^= 0x10; })},
        {"bytes added", edit([](std::string& f) { f += "tail"; })},
    };
    const Sequencer score = SmallScore();
    const std::vector<float> fresh = score.RenderClip("Song", 0.5f)->Samples();
    bool rendered = false;
    // Stores the good file that the first case damages; each later case starts from the file its
    // predecessor had rewritten.
    Get(score, rendered);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = *ReadWholeFile(File());
        c.damage(file);
        // The temporary stream closes at the end of this statement, so the damaged bytes are in
        // the file before Load opens it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << file;
        // Load is tried before Get, which would replace the file. The key is the one Get uses, so
        // a null result comes from the damage and not from a mismatch.
        EXPECT_EQ(TrackCache(folder).Load("Song", TrackKey(score, 0.5f)), nullptr);
        const auto again = Get(score, rendered);
        EXPECT_TRUE(rendered);
        EXPECT_EQ(again->Samples(), fresh);
        Get(score, rendered);
        EXPECT_FALSE(rendered) << "the rewritten file is read back";
    }
}

TEST_F(TrackCacheTest, AFolderThatCannotBeWrittenStillGivesTheTrack) {
    fs::create_directories(folder.parent_path());
    // A regular file takes the folder's path, so no directory can be made there and storing must
    // fail.
    std::ofstream(folder.string()) << "a file where the folder should be";
    const Sequencer score = SmallScore();
    bool rendered = false;
    const auto clip = Get(score, rendered);
    EXPECT_TRUE(rendered);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), score.RenderClip("Song", 0.5f)->Samples());
    fs::remove(folder);
}

}  // namespace
}  // namespace engine
