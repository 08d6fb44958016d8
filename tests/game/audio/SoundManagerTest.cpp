/*
 * Exercises the sound effects and the music player against a null audio device that records each
 * play request, so nothing needs real audio output. SoundTest installs the device, registers a
 * small clip registry and initializes SoundManager; its tests then send requests and compare the
 * device's record and the scene's objects before and after. MusicTest builds a menu with a music
 * player on top of that and follows it through scene loads. SoundManager's state is static, so the
 * fixture resets it around every test.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/arena/GameAssets.h"
#include "game/audio/ButtonSoundHandler.h"
#include "game/audio/DontDestroyAudio.h"
#include "game/core/GameManager.h"

namespace quadrant {
namespace {

using engine::AudioClip;
using engine::AudioRequest;
using engine::Engine;
using engine::Object;
using Sound = SoundManager::Sound;

constexpr float kStep = 1.0f / 60.0f;
// Shorter than the shots' 0.15 s throttle, and exact as a float, as is the effect length.
constexpr float kShotLength = 0.125f;
constexpr float kEffectLength = 0.5f;

// Makes a clip with a constant level of 0.1; the sample count is seconds times the default rate,
// with any fraction cut off.
std::shared_ptr<const AudioClip> ClipOf(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate),
                                 0.1f));
}

bool IsShot(Sound s) {
    return s == Sound::Shoot1 || s == Sound::Shoot2 || s == Sound::Shoot3;
}

// A registry with a short clip named after every sound but BosIncome, and LevelUp listed
// twice (the second entry's clip is named "LevelUpLater"). Sound goes to a null device.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        auto owned = std::make_unique<engine::NullAudioDevice>();
        // The raw pointer is taken before ownership moves to the audio system, because owned is
        // empty afterwards. It may be used only while the engine keeps the device.
        device = owned.get();
        engine::AudioSystem::Install(engine, std::move(owned));
        // Only the builder is registered here. The registry object is made on the first request
        // for it, which the missing clip test sees as one extra object.
        engine::Resources::Install(engine, {})
            .RegisterTemplate(GameAssets::kResourceName, BuildRegistry);
        // Lets one frame move the clock to an exact time of the throttle table.
        engine.GetTime().SetMaximumDeltaTime(60.0f);
        // Static, so a test that muted effects would otherwise silence the next one.
        SoundManager::IsEffectSoundMute = false;
        SoundManager::Initialize();
    }
    ~SoundTest() override {
        SoundManager::IsEffectSoundMute = false;
        // The stored times belong to this engine's clock. The next test's engine starts its clock
        // anew, so they would mean nothing there.
        SoundManager::soundTimerDictionary.clear();
    }

    static Object& BuildRegistry(Engine& e) {
        Object& o = e.CreateObject(GameAssets::kResourceName);
        auto& assets = o.AddComponent<GameAssets>();
        for (int i = 0; i < SoundManager::kSoundCount; ++i) {
            const auto s = static_cast<Sound>(i);
            // This gap is what the missing clip test plays.
            if (s == Sound::BosIncome)
                continue;
            const float length = IsShot(s) ? kShotLength : kEffectLength;
            assets.soundAudioClipArray.push_back({s, ClipOf(SoundManager::SoundName(s), length)});
        }
        // Added after the loop, so it is the later of the two LevelUp entries.
        assets.soundAudioClipArray.push_back({Sound::LevelUp, ClipOf("LevelUpLater", 1.0f)});
        return o;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Step(kStep);
    }
    // The pointers are good only until an object is destroyed, so callers use them before stepping
    // on.
    std::vector<Object*> Named(const std::string& name) {
        std::vector<Object*> found;
        engine.ForEachObject([&](Object& o) {
            if (o.Name() == name)
                found.push_back(&o);
        });
        return found;
    }

    // Log capture is on because the tests read error lines back from the engine; the console stays
    // quiet.
    Engine engine{engine::EngineOptions{.seed = 5, .logToConsole = false, .captureLog = true}};
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(SoundTest, ShotSoundsAreThrottledIndependentlyByGameTime) {
    struct Case {
        float advance;  // game seconds before the request (one frame)
        Sound sound;
        bool muted;
        bool plays;
        float storedAfter;  // the sound's throttle time after the request
    };
    // A shot plays only when the clock is strictly past its stored time plus 0.15, and then stores
    // the clock. Shoot3, stored at 10.0, is refused at 10.15, while Shoot1, also stored at 10.0,
    // plays at 10.16. A refused or muted request stores nothing, so repeated requests do not
    // extend the wait. All rows share one clock and one table, so their order matters.
    const Case cases[] = {
        {0.125f, Sound::Shoot1, false, false, 0.0f},  // start-up: not yet past 0.15
        {9.875f, Sound::Shoot1, false, true, 10.0f},  // t = 10.00
        {0.0f, Sound::Shoot3, false, true, 10.0f},
        {0.1f, Sound::Shoot1, false, false, 10.0f},   // t = 10.10: refused, time kept
        {0.0f, Sound::Shoot2, false, true, 10.1f},    // the others are not held back
        {0.05f, Sound::Shoot3, false, false, 10.0f},  // t = 10.15: exactly +0.15
        {0.01f, Sound::Shoot1, false, true, 10.16f},  // t = 10.16
        {0.5f, Sound::Shoot2, true, false, 10.1f},    // muted: nothing moves
        {0.0f, Sound::Shoot2, false, true, 10.66f},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        // A row with no advance asks in the same frame as the row before, which shows that
        // different shots do not block each other.
        if (c.advance > 0.0f)
            engine.Step(c.advance);
        SoundManager::IsEffectSoundMute = c.muted;
        // Counted after the step, because stepping may remove objects whose clip has ended.
        const std::size_t plays = device->Plays().size();
        const std::size_t objects = Named("Sound").size();
        SoundManager::PlaySound(c.sound, {1.0f, 0.0f, 2.0f});
        ASSERT_EQ(device->Plays().size(), plays + (c.plays ? 1 : 0));
        EXPECT_EQ(Named("Sound").size(), objects + (c.plays ? 1 : 0));
        if (c.plays) {
            EXPECT_EQ(device->Plays().back().clip, SoundManager::SoundName(c.sound));
        }
        EXPECT_NEAR(SoundManager::soundTimerDictionary.at(c.sound), c.storedAfter, 1e-5f);
    }

    // A muted flat sound makes no shared source either.
    SoundManager::IsEffectSoundMute = true;
    SoundManager::PlaySound(Sound::LevelUp);
    EXPECT_FALSE(SoundManager::oneShotObject);
    // A shot sound missing from the table never plays.
    SoundManager::IsEffectSoundMute = false;
    SoundManager::soundTimerDictionary.erase(Sound::Shoot1);
    // A full second is far beyond 0.15, so only the missing entry can explain the refusal.
    engine.Step(1.0f);
    EXPECT_FALSE(SoundManager::CanPlaySound(Sound::Shoot1));
}

TEST_F(SoundTest, ThreeDSoundIsPlacedFadesLinearlyAndGoesAfterItsClip) {
    SoundManager::PlaySound(Sound::ShockBomb, {4.0f, 0.5f, -3.0f});
    const std::vector<Object*> made = Named("Sound");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetTransform().Position(), glm::vec3(4.0f, 0.5f, -3.0f));
    const auto* source = made[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->maxDistance, 100.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->dopplerLevel, 0.0f);
    // The request is checked as well as the component, which shows that position and fading were
    // already set when playback began.
    const AudioRequest play = device->Plays().back();
    EXPECT_EQ(play.clip, "ShockBomb");
    EXPECT_TRUE(play.params.IsPositioned());
    EXPECT_TRUE(play.params.linearRolloff);
    EXPECT_EQ(play.params.position, glm::vec3(4.0f, 0.5f, -3.0f));

    const int clipFrames = static_cast<int>(kEffectLength / kStep);  // 30
    // Two frames before the clip's end the object must still stand, and three frames later it must
    // be gone. The margin on both sides absorbs rounding in the frame count.
    Step(clipFrames - 2);
    EXPECT_EQ(Named("Sound").size(), 1u);
    Step(3);
    EXPECT_TRUE(Named("Sound").empty());
    EXPECT_FALSE(device->IsPlaying(play.voice));
}

TEST_F(SoundTest, MissingClipWritesTheErrorLineAndLeavesNothingBehind) {
    // Counted before the first request, so it does not include the registry.
    const std::size_t objects = engine.ObjectCount();
    SoundManager::PlaySound(Sound::BosIncome, {0.0f, 0.0f, 0.0f});
    Step();
    const std::vector<std::string> errors = engine.GetLog().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Sound BosIncome not found!");
    EXPECT_TRUE(Named("Sound").empty());
    EXPECT_TRUE(device->Plays().empty());
    EXPECT_EQ(engine.ObjectCount(), objects + 1);  // only the registry itself was made

    // The flat path writes the same line and plays nothing.
    SoundManager::PlaySound(Sound::BosIncome);
    // The log is never cleared, so this is the first line plus the new one.
    EXPECT_EQ(engine.GetLog().Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(device->Plays().empty());
    // With two entries for one sound the first wins.
    EXPECT_EQ(SoundManager::GetAudioClip(Sound::LevelUp)->Name(), "LevelUp");
}

TEST_F(SoundTest, FlatSoundsShareOneSourcePerSceneAndOverlap) {
    // Null builders give two empty scenes, so the only sound objects are those the test causes.
    engine.Scenes().SetBuildList({{"First", nullptr}, {"Second", nullptr}});
    engine.Scenes().LoadNow(0);
    SoundManager::PlaySound(Sound::ButtonOnClick);
    // Three frames are 0.05 s and the clip lasts 0.5 s, so the first sound is still playing when
    // the second starts. Two voices on one object show that the source is shared without cutting
    // the first sound off.
    Step(3);
    SoundManager::PlaySound(Sound::SkillSelect);
    ASSERT_EQ(Named("One Shot Sound").size(), 1u);
    EXPECT_EQ(device->ActiveVoiceCount(), 2u);
    EXPECT_FALSE(device->Plays().back().params.IsPositioned());
    // Read now, because the object goes away with its scene.
    const int firstScene = SoundManager::oneShotObject->SceneHandle();

    engine.Scenes().LoadScene(1);
    Step();
    // The reference turns false when the scene takes the shared object with it. The next flat
    // sound then makes a new one, in the new scene.
    EXPECT_FALSE(SoundManager::oneShotObject);
    SoundManager::PlaySound(Sound::ButtonOnClick);
    ASSERT_EQ(Named("One Shot Sound").size(), 1u);
    EXPECT_NE(SoundManager::oneShotObject->SceneHandle(), firstScene);
    EXPECT_EQ(device->Plays().back().clip, "ButtonOnClick");
}

TEST_F(SoundTest, HandlersGiveButtonsAndTogglesTheirClickSound) {
    Object& buttonObject = engine.CreateObject("Play");
    auto& button = buttonObject.AddComponent<engine::Button>();
    buttonObject.AddComponent<ButtonSoundHandler>().sound = Sound::SkillEquip;
    struct ToggleCase {
        bool isOnSound;
        bool turnOn;
        bool plays;
    };
    // A toggle handler plays only when the new state equals its _isOnSound; the four rows cover
    // every combination.
    const ToggleCase toggles[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    std::vector<engine::Toggle*> made;
    for (const ToggleCase& c : toggles) {
        Object& o = engine.CreateObject("Switch");
        // Each toggle starts in the opposite state, so that SetIsOn below is a real change.
        made.push_back(&o.AddComponent<engine::Toggle>(!c.turnOn));
        auto& handler = o.AddComponent<ButtonSoundHandler>();
        handler.sound = Sound::MainSwich;
        handler._isToogle = true;
        handler._isOnSound = c.isOnSound;
    }
    Step();  // the handlers attach when first active

    button.OnClick();
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_EQ(device->Plays().back().clip, "SkillEquip");
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        // Counted anew for each toggle, so a sound from one cannot be credited to the next.
        const std::size_t before = device->Plays().size();
        made[i]->SetIsOn(toggles[i].turnOn);
        EXPECT_EQ(device->Plays().size(), before + (toggles[i].plays ? 1 : 0));
    }
}

// The music player as the main menu builds it, in a bare four-scene build list.
class MusicTest : public SoundTest {
protected:
    // The setting is written before the menu loads, because it decides whether the menu track is
    // playing when Boot returns. The order of the build list gives the scene numbers used below: 0
    // menu, 1 loading, 2 game, 3 tutorial.
    void Boot(bool tutorialDone) {
        engine.Prefs().SetInt("IsTutorialComplited", tutorialDone ? 1 : 0);
        engine.Scenes().SetBuildList({{"MainMenu", BuildMenu},
                                      {"Loading", nullptr},
                                      {"GameScene", nullptr},
                                      {"TutorialScene", nullptr}});
        engine.Scenes().LoadNow(0);
        Step();
    }
    // Runs on every load of scene 0, so going back to the menu creates a second player beside the
    // surviving one.
    static void BuildMenu(Engine& e) {
        e.CreateObject("GameManager").AddComponent<GameManager>();
        Object& o = e.CreateObject(DontDestroyAudio::kObjectName);
        auto& source = o.AddComponent<engine::AudioSource>();
        // The clips last only 1 s; without looping the track would run out during the longer
        // tests.
        source.loop = true;
        auto& player = o.AddComponent<DontDestroyAudio>();
        player._mainMenuClip = ClipOf("MenuTrack", 1.0f);
        player._inGameClip = ClipOf("GameTrack", 1.0f);
    }
    // Needs a living player, so it is called only after Boot.
    engine::AudioSource& Music() { return *DontDestroyAudio::Instance->audioSource; }
    // Gives an empty string when the source has no voice or is not playing, so silence can be
    // compared like a track name.
    std::string Track() {
        const auto* voice = device->Find(Music().Voice());
        return voice != nullptr && Music().IsPlaying() ? voice->clip->Name() : "";
    }
};

TEST_F(MusicTest, EachSceneLoadPicksTheTrackAndTheLoadingSceneKeepsIt) {
    Boot(true);
    ASSERT_EQ(Track(), "MenuTrack");
    const engine::Ref<DontDestroyAudio> first = DontDestroyAudio::Instance;
    struct Case {
        int scene;
        const char* track;
        bool restarts;
    };
    // Any scene but the loading one starts its track from the beginning, even if that track is
    // already playing: scene 3 restarts GameTrack, and the second load of scene 0 restarts
    // MenuTrack.
    const Case cases[] = {{1, "MenuTrack", false}, {2, "GameTrack", true},  {1, "GameTrack", false},
                          {3, "GameTrack", true},  {1, "GameTrack", false}, {0, "MenuTrack", true},
                          {0, "MenuTrack", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        // Moves playback about 0.33 s on, so a restart, at most one frame from 0, cannot be
        // mistaken for a track that kept playing.
        Step(20);
        const engine::VoiceId before = Music().Voice();
        engine.Scenes().LoadScene(c.scene);
        Step();
        EXPECT_EQ(Track(), c.track);
        // A restart gets a new voice, so an unchanged voice shows that the track ran through the
        // load.
        EXPECT_EQ(Music().Voice() != before, c.restarts);
        if (c.restarts) {
            EXPECT_NEAR(Music().Time(), 0.0f, kStep + 1e-5f);  // from the start
        }
        // The menu's new player removes itself; the first one plays on.
        EXPECT_EQ(Named(DontDestroyAudio::kObjectName).size(), 1u);
        EXPECT_EQ(DontDestroyAudio::Instance, first);
        EXPECT_EQ(device->ActiveVoiceCount(), 1u);
    }
}

TEST_F(MusicTest, FirstLaunchStaysSilentUntilTheFirstSceneLoad) {
    Boot(false);
    EXPECT_EQ(Track(), "");
    // The loading scene keeps what it finds, here silence; only the game scene after it starts a
    // track.
    engine.Scenes().LoadScene(1);
    Step();
    EXPECT_EQ(Track(), "");
    engine.Scenes().LoadScene(2);
    Step();
    EXPECT_EQ(Track(), "GameTrack");
}

TEST_F(MusicTest, MutedMusicKeepsItsPlaceAndResumesFromIt) {
    Boot(true);
    // This test runs 32 frames after Boot, about 0.53 s of a 1 s clip, so the loop never wraps and
    // the times can be compared directly.
    Step(12);
    const engine::VoiceId voice = Music().Voice();
    const float mutedAt = Music().Time();
    DontDestroyAudio::Instance->IsMusicSoundMute = true;
    Step(18);
    EXPECT_EQ(device->AudibleGain(voice), 0.0f);
    EXPECT_TRUE(device->Find(voice)->params.muted);
    // Muting does not pause: the clip runs on in silence and is 18 frames, or 0.3 s, further
    // along.
    EXPECT_NEAR(Music().Time(), mutedAt + 18 * kStep, 1e-4f);

    DontDestroyAudio::Instance->IsMusicSoundMute = false;
    Step();
    // The same voice and a time of 18 + 1 frames past the muting show that sound returns without a
    // restart.
    EXPECT_EQ(Music().Voice(), voice);
    EXPECT_GT(device->AudibleGain(voice), 0.0f);
    EXPECT_NEAR(Music().Time(), mutedAt + 19 * kStep, 1e-4f);
    // Effects are a separate switch: muting them leaves the music playing.
    SoundManager::IsEffectSoundMute = true;
    Step();
    EXPECT_GT(device->AudibleGain(voice), 0.0f);
}

}  // namespace
}  // namespace quadrant
