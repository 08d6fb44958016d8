/*
 * Drives audio components through whole engine frames and checks what reaches a NullAudioDevice:
 * the requests it logged, the voices it still holds and the pose of its listener. The engine's
 * audio system takes over the device at install, and the tests go on reading it through a raw
 * pointer. Plays and restarts are checked on the device at once, while movement, the listener and
 * the ends of clips are checked after Step has run some frames. Expected times and velocities
 * therefore come from frame counts and kStep.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Every sample has the same level, since these tests look at a clip's name and length and not at
// its sound. The sample count is seconds times the default rate, cut to a whole number.
std::shared_ptr<const AudioClip> ClipOf(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate),
                                 0.1f));
}

// An engine whose sound goes to a null device the test can read.
class AudioSourceTest : public ::testing::Test {
protected:
    // The raw pointer must be taken before the move, because owned is empty afterwards. The
    // members are already built when this body runs, so engine is ready for Install.
    AudioSourceTest() {
        auto owned = std::make_unique<NullAudioDevice>();
        device = owned.get();
        AudioSystem::Install(engine, std::move(owned));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Step(kStep);
    }
    // Counts over the device's whole log, so a test compares two readings to see whether updates
    // were sent in between.
    std::size_t UpdatesOf(VoiceId voice) const {
        std::size_t n = 0;
        for (const AudioRequest& r : device->Requests())
            n += r.kind == AudioRequest::Kind::Update && r.voice == voice ? 1 : 0;
        return n;
    }

    Engine engine{EngineOptions{.logToConsole = false}};
    NullAudioDevice* device = nullptr;
    // The frame counts in the tests rest on these lengths: 0.25 s is 15 steps of kStep and 2 s is
    // 120.
    std::shared_ptr<const AudioClip> shot = ClipOf("Shot", 0.25f);
    std::shared_ptr<const AudioClip> music = ClipOf("Music", 2.0f);
};

TEST_F(AudioSourceTest, SpatialSourcePlaysItsSettingsAndFollowsItsObjectInWorldSpace) {
    Object& carrier = engine.CreateObject("Carrier");
    carrier.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Object& emitter = engine.CreateObject("Emitter", &carrier);
    emitter.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& source = emitter.AddComponent<AudioSource>();
    source.clip = music;
    source.loop = true;
    source.volume = 0.5f;
    source.pitch = 1.25f;
    source.spatialBlend = 1.0f;
    source.maxDistance = 100.0f;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.dopplerLevel = 0.0f;
    source.Play();

    const auto plays = device->Plays();
    ASSERT_EQ(plays.size(), 1u);
    const VoiceParams& p = plays[0].params;
    EXPECT_EQ(plays[0].clip, "Music");
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_FLOAT_EQ(p.pitch, 1.25f);
    EXPECT_TRUE(p.loop);
    EXPECT_TRUE(p.IsPositioned());
    EXPECT_FLOAT_EQ(p.maxDistance, 100.0f);
    EXPECT_TRUE(p.linearRolloff);
    EXPECT_FLOAT_EQ(p.dopplerLevel, 0.0f);
    // The carrier is neither turned nor scaled, so the world position is the plain sum (10, 0, 0)
    // + (1, 2, 3).
    EXPECT_EQ(p.position, glm::vec3(11.0f, 2.0f, 3.0f));

    // A still source sends nothing per frame.
    Step(3);
    EXPECT_EQ(UpdatesOf(source.Voice()), 0u);

    // Moving the parent moves the voice to the child's new world position.
    carrier.GetTransform().SetPosition({14.0f, 0.0f, 0.0f});
    Step();
    const NullAudioDevice::Voice* voice = device->Find(source.Voice());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->params.position, glm::vec3(15.0f, 2.0f, 3.0f));
    // Velocity is the distance moved divided by the frame time: from x = 11 to x = 15 in one step
    // of 1/60 s makes 240 units a second.
    EXPECT_NEAR(voice->params.velocity.x, 4.0f / kStep, 1e-2f);

    // Once it stands still again the velocity drops to 0, then updates stop.
    Step();
    EXPECT_EQ(device->Find(source.Voice())->params.velocity, glm::vec3(0.0f));
    // The drop to zero velocity is itself an update, so the count is read only after it; from here
    // on it must not grow.
    const std::size_t settled = UpdatesOf(source.Voice());
    Step(3);
    EXPECT_EQ(UpdatesOf(source.Voice()), settled);
}

TEST_F(AudioSourceTest, ListenerFollowsItsObjectElseTheMainCamera) {
    for (const bool withListener : {true, false}) {
        SCOPED_TRACE(withListener ? "listener component" : "main camera fallback");
        // Each round builds its own engine, so no listener component or camera is left over from
        // the round before.
        Engine e{EngineOptions{.logToConsole = false}};
        auto owned = std::make_unique<NullAudioDevice>();
        NullAudioDevice& heard = *owned;
        AudioSystem::Install(e, std::move(owned));
        // The camera exists in both rounds and stands elsewhere, so the first round also shows
        // that a listener component wins over the camera.
        Object& camera = e.CreateObject(AudioSystem::kMainCameraName);
        camera.GetTransform().SetPosition({0.0f, 5.0f, -5.0f});
        Object& ears = e.CreateObject("Ears");
        if (withListener)
            ears.AddComponent<AudioListener>();
        Object& followed = withListener ? ears : camera;

        followed.GetTransform().SetPosition({3.0f, 1.0f, 2.0f});
        followed.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // faces +X
        e.Step(kStep);
        EXPECT_EQ(heard.Listener().position, glm::vec3(3.0f, 1.0f, 2.0f));
        EXPECT_NEAR(heard.Listener().forward.x, 1.0f, 1e-5f);
        EXPECT_NEAR(heard.Listener().up.y, 1.0f, 1e-5f);

        followed.GetTransform().SetPosition({3.0f, 1.0f, 7.0f});
        e.Step(kStep);
        EXPECT_EQ(heard.Listener().position, glm::vec3(3.0f, 1.0f, 7.0f));
        // The object went from z = 2 to z = 7 in one step, which is 5 / (1/60) = 300 units a
        // second.
        EXPECT_NEAR(heard.Listener().velocity.z, 5.0f / kStep, 1e-2f);
    }
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffStopsEveryVoice) {
    enum class Off { DisableComponent, DeactivateObject, DestroyObject };
    for (const Off off : {Off::DisableComponent, Off::DeactivateObject, Off::DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(off));
        Object& o = engine.CreateObject("Speaker");
        auto& source = o.AddComponent<AudioSource>();
        source.clip = music;
        source.loop = true;
        source.Play();
        source.PlayOneShot(shot);
        Step();
        // One voice is the looping clip and the other the one-shot, so both kinds are sounding
        // before the source is switched off.
        ASSERT_EQ(device->ActiveVoiceCount(), 2u);

        if (off == Off::DisableComponent)
            source.SetEnabled(false);
        if (off == Off::DeactivateObject)
            o.SetActive(false);
        if (off == Off::DestroyObject)
            engine.Destroy(o);
        // Only two frames, about 0.03 s, have passed since the 0.25 s shot began and the music
        // loops, so neither voice can have ended by itself.
        Step();
        EXPECT_EQ(device->ActiveVoiceCount(), 0u);
        // After Destroy and a step the references o and source are not touched again. In the other
        // two cases the object still exists, so its state is checked and it is then destroyed to
        // keep the next round's voice count to its own source.
        if (off != Off::DestroyObject) {
            EXPECT_FALSE(source.IsPlaying());
            EXPECT_EQ(source.OneShotCount(), 0u);
            engine.Destroy(o);
            Step();
        }
    }
    Step();
    EXPECT_EQ(AudioSystem::Find(engine)->PlayingSourceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestartsTheSourcesOwnVoice) {
    Object& o = engine.CreateObject("Speaker");
    auto& source = o.AddComponent<AudioSource>();
    source.clip = music;
    source.Play();
    source.PlayOneShot(shot);
    Step(6);  // 0.1 s: the first shot is still sounding
    source.PlayOneShot(shot, 0.5f);
    EXPECT_EQ(source.OneShotCount(), 2u);
    EXPECT_EQ(device->ActiveVoiceCount(), 3u);
    EXPECT_FLOAT_EQ(device->Plays().back().params.volume, 0.5f);
    EXPECT_FALSE(device->Plays().back().params.loop);

    Step(9);  // 0.25 s: the first shot has ended, the second has not
    EXPECT_EQ(source.OneShotCount(), 1u);
    // The second shot began at frame 6 and lasts 15 frames, so it ends at frame 21.
    Step(6);
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    // The source's own voice has run since frame 0, and the one-shots have not moved its position.
    EXPECT_NEAR(source.Time(), 21 * kStep, 1e-4f);

    // Pause holds the position, UnPause goes on from it.
    source.Pause();
    Step(10);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 21 * kStep, 1e-4f);
    source.UnPause();
    // The ten paused frames add nothing: 21 frames before the pause and 3 after it make 24.
    Step(3);
    EXPECT_NEAR(source.Time(), 24 * kStep, 1e-4f);

    // Play again: the old voice stops and the clip starts from the beginning.
    const VoiceId before = source.Voice();
    source.Play();
    EXPECT_NE(source.Voice(), before);
    EXPECT_FALSE(device->IsPlaying(before));
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    // Both shots ended earlier and the old voice was stopped, so only the restarted voice is left.
    EXPECT_EQ(device->ActiveVoiceCount(), 1u);
}

}  // namespace
}  // namespace engine
