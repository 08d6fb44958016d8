#include "game/audio/DontDestroyAudio.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/MusicTracks.h"
#include "game/core/GameManager.h"
#include "game/core/StaticInstance.h"

namespace quadrant {
namespace {

constexpr int kMainMenuScene = 0;
constexpr int kGameScene = 2;
constexpr int kTutorialScene = 3;

}  // namespace

// Every main-menu load brings a player; only the first stays, so the music never cuts
// when the player comes back to the menu.
void DontDestroyAudio::OnCreate() {
    GetEngine().KeepAcrossLoads(GetObject());
    ClaimInstance(Instance, *this);
}

void DontDestroyAudio::OnStart() {
    // A duplicate is still around until the end of its first frame.
    if (Instance.Get() != this)
        return;
    audioSource = engine::Ref<engine::AudioSource>(GetObject().GetComponent<engine::AudioSource>());
    GetEngine().Scenes().SceneLoaded.Subscribe(
        *this, [this](const engine::SceneInfo& scene) { PlayMainSource(scene); });
    RequestTracks();
    // On the very first launch the guided run is loaded at once; its load starts the music.
    if (GameManager::Instance && GameManager::Instance->IsTutorialComplited())
        PlayMenuSound();
}

void DontDestroyAudio::OnUpdate() {
    if (audioSource)
        audioSource->mute = IsMusicSoundMute;
}

void DontDestroyAudio::PlayMainSource(const engine::SceneInfo& scene) {
    switch (scene.buildIndex) {
        case kMainMenuScene:
            PlayMenuSound();
            break;
        case kGameScene:
        case kTutorialScene:
            PlayGameSound();
            break;
        default:
            break;
    }
}

// The menu's track first: it is the one heard first.
void DontDestroyAudio::RequestTracks() {
    engine::Ref<DontDestroyAudio> self(this);
    for (const bool game : {false, true}) {
        if (game ? _inGameClip : _mainMenuClip)
            continue;
        MusicTracks::Install(GetEngine())
            .Request(game, [self, game](std::shared_ptr<const engine::AudioClip> track) {
                if (self)
                    self->OnTrackReady(game, std::move(track));
            });
    }
}

void DontDestroyAudio::OnTrackReady(bool game, std::shared_ptr<const engine::AudioClip> track) {
    (game ? _inGameClip : _mainMenuClip) = std::move(track);
    if (_wanted == (game ? Wanted::Game : Wanted::Menu))
        PlayFromStart(game ? _inGameClip : _mainMenuClip);
}

void DontDestroyAudio::PlayMenuSound() {
    _wanted = Wanted::Menu;
    PlayFromStart(_mainMenuClip);
}

void DontDestroyAudio::PlayGameSound() {
    _wanted = Wanted::Game;
    PlayFromStart(_inGameClip);
}

void DontDestroyAudio::PlayFromStart(const std::shared_ptr<const engine::AudioClip>& track) {
    if (!audioSource)
        return;
    audioSource->clip = track;
    audioSource->mute = IsMusicSoundMute;
    audioSource->Play();
}

}  // namespace quadrant
