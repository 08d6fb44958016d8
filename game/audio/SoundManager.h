#pragma once
// The sound-effect player: any part of the game plays a named sound, as a 3D sound at
// a point of the arena or flat through one shared source. Turret shot sounds are
// throttled so rapid fire does not pile up, and a global mute silences every effect.
#include <glm/glm.hpp>

#include <map>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Toggle;
}  // namespace engine

namespace quadrant {

class SoundManager {
public:
    enum class Sound {
        Shoot1 = 0,
        Shoot2 = 1,
        Shoot3 = 2,
        LevelUp = 3,
        ButtonOnClick = 4,
        ShockBomb = 5,
        SkillEquip = 6,
        MainSwich = 7,
        Satallite = 8,
        SkillSelect = 9,
        TowerDestroy = 10,
        BosIncome = 11,
    };
    static constexpr int kSoundCount = 12;
    static const char* SoundName(Sound sound);

    SoundManager() = delete;

    // Makes a new throttle table with the three shot sounds at 0.
    static void Initialize();
    // A 3D sound at `position`.
    static void PlaySound(Sound sound, const glm::vec3& position);
    // A flat sound through the shared one-shot source.
    static void PlaySound(Sound sound);
    static void AddButtonSounds(engine::Button& button, Sound sound);
    static void AddToogleSounds(engine::Toggle& toggle, Sound sound, bool isOn);

    static bool CanPlaySound(Sound sound);
    // The registry's clip for `sound`; an error line and none when it has no entry.
    static std::shared_ptr<const engine::AudioClip> GetAudioClip(Sound sound);

    inline static bool IsEffectSoundMute = false;
    inline static std::map<Sound, float> soundTimerDictionary;
    inline static engine::Ref<engine::Object> oneShotObject;
    inline static engine::Ref<engine::AudioSource> oneShotAudioSource;
};

}  // namespace quadrant
