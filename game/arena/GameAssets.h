#pragma once
// The asset registry: the coin template, the sound clip table and the four enemy kinds.
// It is made on demand from the built-in resource "GameAssets" and belongs to the scene
// it was made in, so the first access after a scene change makes a fresh one.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/GameBalanceSO.h"
#include "game/audio/SoundManager.h"

namespace engine {
class AudioClip;
}

namespace quadrant {

struct SoundAudioClip {
    SoundManager::Sound sound = SoundManager::Sound::Shoot1;
    std::shared_ptr<const engine::AudioClip> audioClip;
};

struct EnemySO_Refs {
    std::shared_ptr<const EnemyTypeSO> Basic;
    std::shared_ptr<const EnemyTypeSO> Slowly;
    std::shared_ptr<const EnemyTypeSO> Speedy;
    std::shared_ptr<const EnemyTypeSO> BOS;
};

class GameAssets : public engine::Component {
public:
    static constexpr const char* kResourceName = "GameAssets";

    // The live registry; without one, an instance of the resource "GameAssets" is made
    // in the current scene. Null (with an error line) when no such resource exists.
    static GameAssets* i();

    // The coin a paying kill drops; its root carries a Coin.
    engine::Template CoinTemplate;
    std::vector<SoundAudioClip> soundAudioClipArray;
    EnemySO_Refs enemyTypeSO_Refs;

protected:
    // A registry that comes into existence becomes i.
    void OnCreate() override;

private:
    inline static engine::Ref<GameAssets> _i;
};

// The arena's data files as the engine's resources hold them: the four kinds' figures
// and the balance tables. Built-in figures stand in for whatever is missing or wrong,
// and each file's problems are logged as warnings, once per engine.
std::array<EnemyTypeSO, 4> LoadEnemyTypes(engine::Engine& e);
GameBalanceSO LoadGameBalance(engine::Engine& e);

}  // namespace quadrant
