#pragma once
// The one music player: it survives scene loads, plays the main-menu track in the menu
// and the in-game track in a run (the guided run too), keeps the current track through
// the loading scene, and mutes on request without losing its place. Tracks it was not
// given it asks MusicTracks for; a track asked to play before it is ready starts as
// soon as it arrives.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace quadrant {

class DontDestroyAudio : public engine::Component {
public:
    static constexpr const char* kObjectName = "DontDestroyAudio";

    inline static engine::Ref<DontDestroyAudio> Instance;

    std::shared_ptr<const engine::AudioClip> _mainMenuClip;
    std::shared_ptr<const engine::AudioClip> _inGameClip;
    engine::Ref<engine::AudioSource> audioSource;
    bool IsMusicSoundMute = false;

    // The scene-loaded handler: by build index, 0 the menu track, 2 and 3 the in-game
    // track, anything else (the loading scene) leaves the music as it is.
    void PlayMainSource(const engine::SceneInfo& scene);
    void PlayMenuSound();
    void PlayGameSound();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Wanted { None, Menu, Game };
    // Always from the start, also when that track is already playing.
    void PlayFromStart(const std::shared_ptr<const engine::AudioClip>& track);
    void RequestTracks();
    void OnTrackReady(bool game, std::shared_ptr<const engine::AudioClip> track);

    Wanted _wanted = Wanted::None;
};

}  // namespace quadrant
