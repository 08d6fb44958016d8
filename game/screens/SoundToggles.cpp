/*
 * Ties two toggles to their stored preferences and to one mute callback, with a single local
 * helper that serves both.
 */
#include "game/screens/SoundToggles.h"

namespace quadrant {
namespace {

constexpr const char* kSoundKey = "SoundToggle";
constexpr const char* kMusicKey = "MusicToggle";

}  // namespace

void WireSoundToggles(engine::Component& owner, engine::Preferences& prefs, engine::Toggle* sound,
                      engine::Toggle* music,
                      const std::function<void(bool isMusic, bool isMute)>& mute) {
    if (sound)
        sound->SetIsOn(prefs.GetInt(kSoundKey, 0) == 0);
    if (music)
        music->SetIsOn(prefs.GetInt(kMusicKey, 0) == 0);
    const auto wire = [&owner, &prefs, &mute](engine::Toggle* toggle, const char* key,
                                              bool isMusic) {
        if (!toggle)
            return;
        // The handlers outlive this call, so they hold their own copy of `mute`; `prefs` stays a
        // reference and must live as long as the subscriptions.
        toggle->OnOn.Subscribe(owner, [&prefs, key, mute, isMusic] {
            prefs.SetInt(key, 0);
            mute(isMusic, false);
        });
        toggle->OnOff.Subscribe(owner, [&prefs, key, mute, isMusic] {
            prefs.SetInt(key, 1);
            mute(isMusic, true);
        });
        // Mute is the opposite of on: a stored 1 turned the toggle off, so this passes true.
        mute(isMusic, !toggle->IsOn());
    };
    wire(sound, kSoundKey, false);
    wire(music, kMusicKey, true);
}

}  // namespace quadrant
