/*
 * Plays sound effects by enum value, with one gate and one clip lookup behind both ways of
 * playing. Each PlaySound overload first asks CanPlaySound, which applies the mute flag and the
 * shot throttle, then takes the clip from the registry in GameAssets; one builds a short-lived
 * object, the other reuses a source held in static refs. Initialize has to run before shot sounds
 * can be heard, since a shot missing from the throttle table is refused. Buttons and toggles get
 * their sounds by subscribing to their events.
 */
#include "game/audio/SoundManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/arena/GameAssets.h"

namespace quadrant {
namespace {

// Shot sounds closer together than this (in game seconds) are dropped.
constexpr float kShotInterval = 0.15f;
constexpr float kSoundMaxDistance = 100.0f;

bool IsShot(SoundManager::Sound sound) {
    return sound == SoundManager::Sound::Shoot1 || sound == SoundManager::Sound::Shoot2 ||
           sound == SoundManager::Sound::Shoot3;
}

}  // namespace

// The text GetAudioClip puts in its error line. A value outside the enum gives an empty string.
const char* SoundManager::SoundName(Sound sound) {
    switch (sound) {
        case Sound::Shoot1:
            return "Shoot1";
        case Sound::Shoot2:
            return "Shoot2";
        case Sound::Shoot3:
            return "Shoot3";
        case Sound::LevelUp:
            return "LevelUp";
        case Sound::ButtonOnClick:
            return "ButtonOnClick";
        case Sound::ShockBomb:
            return "ShockBomb";
        case Sound::SkillEquip:
            return "SkillEquip";
        case Sound::MainSwich:
            return "MainSwich";
        case Sound::Satallite:
            return "Satallite";
        case Sound::SkillSelect:
            return "SkillSelect";
        case Sound::TowerDestroy:
            return "TowerDestroy";
        case Sound::BosIncome:
            return "BosIncome";
    }
    return "";
}

void SoundManager::Initialize() {
    soundTimerDictionary = {{Sound::Shoot1, 0.0f}, {Sound::Shoot2, 0.0f}, {Sound::Shoot3, 0.0f}};
}

// More than a query: a yes for a shot sound also stamps the current game time into the table, so
// asking without playing uses up that sound's next interval. Each shot sound has its own entry, so
// Shoot1 does not hold back Shoot2.
bool SoundManager::CanPlaySound(Sound sound) {
    if (IsEffectSoundMute)
        return false;
    if (!IsShot(sound))
        return true;
    const auto it = soundTimerDictionary.find(sound);
    if (it == soundTimerDictionary.end())
        return false;
    const auto now = static_cast<float>(engine::Engine::Current().GetTime().GameTime());
    // With the last shot stamped at 2.00, a request at 2.10 is dropped and leaves the stamp alone,
    // while one at 2.20 passes and moves it to 2.20.
    if (now > it->second + kShotInterval) {
        it->second = now;
        return true;
    }
    return false;
}

// A throwaway object that plays the sound where it happened and goes when it ends. No
// clip, no object: nothing would be heard and nothing must stay behind.
void SoundManager::PlaySound(Sound sound, const glm::vec3& position) {
    if (!CanPlaySound(sound))
        return;
    const std::shared_ptr<const engine::AudioClip> clip = GetAudioClip(sound);
    if (!clip)
        return;
    engine::Engine& e = engine::Engine::Current();
    engine::Object& o = e.CreateObject("Sound");
    o.GetTransform().SetPosition(position);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.maxDistance = kSoundMaxDistance;
    source.spatialBlend = 1.0f;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    source.dopplerLevel = 0.0f;
    source.Play();
    e.Destroy(o, clip->Duration());
}

// Interface sounds share one flat source per scene; it is made again once the scene
// that held it is gone.
void SoundManager::PlaySound(Sound sound) {
    if (!CanPlaySound(sound))
        return;
    // The object ref may be empty, the object may be marked for destruction, or the source alone
    // may be gone. Each case makes a new pair, so both refs belong to the same object.
    if (!oneShotObject || oneShotObject->IsDestroyRequested() || !oneShotAudioSource) {
        engine::Object& o = engine::Engine::Current().CreateObject("One Shot Sound");
        oneShotObject = engine::Ref<engine::Object>(o);
        oneShotAudioSource =
            engine::Ref<engine::AudioSource>(o.AddComponent<engine::AudioSource>());
    }
    oneShotAudioSource->PlayOneShot(GetAudioClip(sound));
}

// The lambda copies the enum value, and the mute flag is tested at each click rather than at this
// call.
void SoundManager::AddButtonSounds(engine::Button& button, Sound sound) {
    button.OnClick.Subscribe(button, [sound] { PlaySound(sound); });
}

// One call covers one direction of the toggle; sounds for both on and off take two calls.
void SoundManager::AddToogleSounds(engine::Toggle& toggle, Sound sound, bool isOn) {
    engine::Event<>& edge = isOn ? toggle.OnOn : toggle.OnOff;
    edge.Subscribe(toggle, [sound] { PlaySound(sound); });
}

// The first entry with this sound wins. The error line is written both when there is no registry
// and when the registry has no such entry.
std::shared_ptr<const engine::AudioClip> SoundManager::GetAudioClip(Sound sound) {
    if (GameAssets* assets = GameAssets::i()) {
        for (const SoundAudioClip& entry : assets->soundAudioClipArray) {
            if (entry.sound == sound)
                return entry.audioClip;
        }
    }
    engine::Engine::Current().GetLog().Error(std::string("Sound ") + SoundName(sound) +
                                             " not found!");
    return nullptr;
}

}  // namespace quadrant
