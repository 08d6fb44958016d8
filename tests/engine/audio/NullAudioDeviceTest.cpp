/*
 * Exercises the silent device directly, with no engine around it. Play hands out a voice id that
 * the later calls use, and requests that take effect are appended to a log with the device's own
 * time. That time moves only when a test calls Advance, so positions and endings can be worked out
 * exactly. A voice that has ended stays known until Tick removes it.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> ClipOf(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate),
                                 0.1f));
}

class NullAudioDeviceTest : public ::testing::Test {
protected:
    NullAudioDevice device;
    // The Advance calls below are chosen against these lengths: 0.2 s ends within a test, while 2
    // s is long enough to wrap or keep sounding.
    std::shared_ptr<const AudioClip> shot = ClipOf("Shot", 0.2f);
    std::shared_ptr<const AudioClip> music = ClipOf("Music", 2.0f);
};

TEST_F(NullAudioDeviceTest, RecordsEveryRequestInOrderWithClipParamsAndTime) {
    VoiceParams placed;
    placed.spatial = true;
    placed.spatialBlend = 1.0f;
    placed.position = {3.0f, 0.0f, 4.0f};
    const VoiceId a = device.Play(shot, placed);
    // Moves the clock between the two plays so that their log entries carry different times, 0 and
    // 0.5.
    device.Advance(0.5);
    VoiceParams loud;
    loud.loop = true;
    const VoiceId b = device.Play(music, loud);
    loud.muted = true;
    // Update takes a full set of parameters, so the same struct is changed and sent again and
    // looping stays on.
    device.Update(b, loud);
    device.Pause(b, true);
    device.SetMasterVolume(0.5f);
    device.Stop(b);

    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    const auto& log = device.Requests();
    using Kind = AudioRequest::Kind;
    // Two plays, an update, a pause, a master volume and a stop make six; Advance is not a request
    // and leaves no entry.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].kind, Kind::Play);
    EXPECT_EQ(log[0].clip, "Shot");
    EXPECT_EQ(log[0].voice, a);
    EXPECT_EQ(log[0].params.position, placed.position);
    EXPECT_DOUBLE_EQ(log[0].time, 0.0);
    EXPECT_EQ(log[1].kind, Kind::Play);
    EXPECT_EQ(log[1].clip, "Music");
    EXPECT_DOUBLE_EQ(log[1].time, 0.5);
    EXPECT_EQ(log[2].kind, Kind::Update);
    EXPECT_TRUE(log[2].params.muted);
    EXPECT_EQ(log[3].kind, Kind::Pause);
    EXPECT_TRUE(log[3].paused);
    EXPECT_EQ(log[4].kind, Kind::MasterVolume);
    EXPECT_FLOAT_EQ(log[4].masterVolume, 0.5f);
    EXPECT_EQ(log[5].kind, Kind::Stop);
    // Stop was given only the id, yet its entry names the clip that the voice was playing.
    EXPECT_EQ(log[5].clip, "Music");

    const auto plays = device.Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "Music");
}

TEST_F(NullAudioDeviceTest, OneShotFinishesAtTheEndOfItsClipAndTickForgetsIt) {
    const VoiceId voice = device.Play(shot, {});
    device.Advance(0.15);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackPosition(voice), 0.15f, 1e-6f);
    // 0.15 + 0.05 s reaches the clip's full 0.2 s. The voice then no longer plays and reports
    // position 0, but it can still be found until Tick.
    device.Advance(0.05);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.PlaybackPosition(voice), 0.0f);
    EXPECT_NE(device.Find(voice), nullptr);
    device.Tick();
    EXPECT_EQ(device.Find(voice), nullptr);
    // Calls on a forgotten voice do nothing and are not recorded.
    const std::size_t before = device.Requests().size();
    device.Update(voice, {});
    device.Stop(voice);
    EXPECT_EQ(device.Requests().size(), before);
}

TEST_F(NullAudioDeviceTest, PitchSetsThePaceOfPlayback) {
    VoiceParams fast;
    fast.pitch = 2.0f;
    const VoiceId voice = device.Play(shot, fast);
    // At pitch 2 a voice uses up clip time twice as fast, so 0.1 s covers the whole 0.2 s clip.
    device.Advance(0.1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, LoopWrapsAndMutingOrPausingKeepsItsPlace) {
    VoiceParams params;
    params.loop = true;
    const VoiceId voice = device.Play(music, params);
    // 2.5 s into a 2 s loop is 0.5 s into its second round.
    device.Advance(2.5);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackPosition(voice), 0.5f, 1e-5f);

    params.muted = true;
    device.Update(voice, params);
    EXPECT_FLOAT_EQ(device.AudibleGain(voice), 0.0f);
    device.Advance(0.25);
    EXPECT_NEAR(device.PlaybackPosition(voice), 0.75f, 1e-5f);  // muted music moves on

    device.Pause(voice, true);
    device.Advance(1.0);
    // A paused voice still counts as playing; only its position stands still.
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackPosition(voice), 0.75f, 1e-5f);

    params.muted = false;
    device.Update(voice, params);
    device.Pause(voice, false);
    device.Advance(0.25);
    // 0.75 + 0.25 s: the second spent in the pause is not made up afterwards.
    EXPECT_NEAR(device.PlaybackPosition(voice), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(device.AudibleGain(voice), 1.0f);
    EXPECT_EQ(device.ActiveVoiceCount(), 1u);
}

TEST_F(NullAudioDeviceTest, AudibleGainCombinesVolumeMasterAndDistance) {
    VoiceParams params;
    params.volume = 0.5f;
    params.spatial = true;
    params.spatialBlend = 1.0f;
    // The near and far distances and the roll-off are left at their defaults, so the gains below
    // depend on those staying 1, 100 and linear.
    params.position = {50.5f, 0.0f, 0.0f};
    const VoiceId voice = device.Play(music, params);
    device.SetMasterVolume(0.5f);
    // Linear roll-off from 1 to 100: half way out is half as loud.
    EXPECT_NEAR(device.AudibleGain(voice), 0.5f * 0.5f * 0.5f, 1e-5f);
    // With the listener at the voice the distance factor is 1, which leaves volume times master,
    // 0.5 * 0.5.
    device.SetListener({50.5f, 0.0f, 0.0f}, {0, 0, 1}, {0, 1, 0}, {});
    EXPECT_NEAR(device.AudibleGain(voice), 0.25f, 1e-5f);
    EXPECT_EQ(device.Listener().position.x, 50.5f);
}

TEST_F(NullAudioDeviceTest, NullClipPlaysNothing) {
    // The id returned for a null clip tests as false, and the call leaves no trace in the log.
    EXPECT_FALSE(device.Play(nullptr, {}));
    EXPECT_TRUE(device.Requests().empty());
    EXPECT_FALSE(device.IsReal());
}

}  // namespace
}  // namespace engine
