/*
 * Runs the whole game headless to check when background music is made and played. Each test hands
 * the engine an audio device but keeps access to the null device that does the recording, loads
 * the first scene, steps frames at a fixed rate and asks that recorder which clip the music
 * player's voice holds. One test expects a plain null device to get no music; the other gives a
 * device that reports itself real and follows two tracks from request to playback.
 */
#include "game/audio/MusicTracks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/DontDestroyAudio.h"
#include "game/audio/SoundLibrary.h"
#include "game/scenes/GameScenes.h"

namespace quadrant {
namespace {

using engine::AudioClip;
using engine::NullAudioDevice;

constexpr float kStep = 1.0f / 60.0f;

// A device that says it makes sound, recording like the null device does.
class AudibleDevice final : public engine::AudioDevice {
public:
    engine::VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                         const engine::VoiceParams& params) override {
        return inner.Play(clip, params);
    }
    void Update(engine::VoiceId v, const engine::VoiceParams& p) override { inner.Update(v, p); }
    void Stop(engine::VoiceId v) override { inner.Stop(v); }
    void Pause(engine::VoiceId v, bool paused) override { inner.Pause(v, paused); }
    bool IsPlaying(engine::VoiceId v) const override { return inner.IsPlaying(v); }
    float PlaybackPosition(engine::VoiceId v) const override { return inner.PlaybackPosition(v); }
    void SetListener(const glm::vec3& p, const glm::vec3& f, const glm::vec3& u,
                     const glm::vec3& v) override {
        inner.SetListener(p, f, u, v);
    }
    void SetMasterVolume(float volume) override { inner.SetMasterVolume(volume); }
    void Tick() override { inner.Tick(); }
    // The one override that does not forward to the inner device.
    bool IsReal() const override { return true; }

    // Public so that a test can read the recorded voices after the engine has taken ownership of
    // the wrapper.
    NullAudioDevice inner;
};

// The whole game from its first scene, with the given device.
struct Game {
    explicit Game(std::unique_ptr<engine::AudioDevice> device)
        : e(engine::EngineOptions{.seed = 1, .logToConsole = false}) {
        engine::UiSystem::Install(e).SetScreenSize({720.0f, 1280.0f});
        engine::AudioSystem::Install(e, std::move(device));
        SetupGame(e);
        e.Prefs().SetInt("policy", 1);
        e.Prefs().SetInt("IsTutorialComplited", 1);
    }
    // Separate from the constructor so that a test can install its own track maker before the
    // first scene loads.
    void Boot() { e.Scenes().LoadNow(0); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            e.Step(kStep);
    }
    // The clip the music player's voice plays, or "" when it plays none.
    std::string Playing(const NullAudioDevice& device) const {
        if (!DontDestroyAudio::Instance || !DontDestroyAudio::Instance->audioSource)
            return "";
        // The lookup goes through the device, so the answer shows what reached it and not just
        // what the source was told to play.
        const auto* voice = device.Find(DontDestroyAudio::Instance->audioSource->Voice());
        return voice ? voice->clip->Name() : "";
    }
    engine::Engine e;
};

TEST(MusicTracks, TheNullDeviceGetsNoMusicAndNothingIsSynthesised) {
    // The count is shared by the whole process, so only its change during this test means
    // anything.
    const int rendersBefore = SoundLibrary::MusicRenderCount();
    auto owned = std::make_unique<NullAudioDevice>();
    // Bound before the move, which leaves owned null while the device keeps its address.
    NullAudioDevice& device = *owned;
    Game game(std::move(owned));
    game.Boot();
    game.Step(30);
    game.e.Scenes().LoadNow(game.e.Scenes().BuildIndexOf("GameScene"));
    game.Step(30);
    EXPECT_EQ(SoundLibrary::MusicRenderCount(), rendersBefore);
    EXPECT_EQ(game.Playing(device), "");
    // Looks through the recorded plays as well, since a track that started and stopped earlier
    // would not show in the current voice.
    for (const engine::AudioRequest& play : device.Plays())
        EXPECT_EQ(play.clip.find("Music"), std::string::npos) << play.clip;
}

// With a device that plays, the tracks are made on the worker (here one job a frame):
// the first frame goes by without them, and each track plays as soon as it is there.
TEST(MusicTracks, ATrackAskedForBeforeItIsReadyPlaysWhenItArrives) {
    auto owned = std::make_unique<AudibleDevice>();
    const NullAudioDevice& device = owned->inner;
    Game game(std::move(owned));
    std::vector<bool> made;
    MusicTracks::Install(game.e, engine::ClipWorker::Inline(), [&made](bool inGame) {
        made.push_back(inGame);
        return std::make_shared<const AudioClip>(SoundLibrary::MusicName(inGame),
                                                 std::vector<float>(44100, 0.1f));
    });
    game.Boot();
    game.Step();
    EXPECT_TRUE(made.empty()) << "the first frame waits for no track";
    EXPECT_EQ(game.Playing(device), "");
    game.Step();
    // One job a frame: none after frame 1, the menu's track (false) after frame 2, the game's
    // (true) after frame 3.
    EXPECT_EQ(made, std::vector<bool>{false});
    EXPECT_EQ(game.Playing(device), "MenuMusic");
    game.Step();
    EXPECT_EQ(made, (std::vector<bool>{false, true}));
    EXPECT_EQ(game.Playing(device), "MenuMusic") << "the game's track waits for its scene";

    game.e.Scenes().LoadNow(game.e.Scenes().BuildIndexOf("GameScene"));
    game.Step();
    EXPECT_EQ(game.Playing(device), "GameMusic");
    EXPECT_EQ(made.size(), 2u) << "each track is made once";
}

}  // namespace
}  // namespace quadrant
