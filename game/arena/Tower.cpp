#include "game/arena/Tower.h"

#include <algorithm>

#include "game/arena/Enemy.h"
#include "game/audio/SoundManager.h"
#include "game/core/StaticInstance.h"
#include "game/progression/InGameData.h"

namespace quadrant {

void Tower::OnCreate() {
    // A new tower made while the old one is being destroyed (a revive) replaces it.
    if (!ClaimInstance(Instance, *this, LeavingHolder::GivesWay))
        return;
    if (InGameData::Instance) {
        InGameData::Instance->OnLevelUp.Subscribe(
            *this, [this](InGameData& sender) { TowerLevelUp(sender); });
    }
}

const Tower::EnemyList* Tower::GetEnemyList(Direction direction) const {
    const auto it = _enemys.find(direction);
    return it == _enemys.end() ? nullptr : &it->second;
}

void Tower::AddEnemyToList(Direction direction, Enemy& enemy) {
    EnemyList& list = _enemys[direction];
    // An enemy is listed once per mount even when added repeatedly, though several mounts may hold
    // it.
    if (std::find(list.begin(), list.end(), &enemy) == list.end())
        list.emplace_back(enemy);
}

void Tower::RemoveEnemyToList(Direction direction, Enemy& enemy) {
    const auto it = _enemys.find(direction);
    if (it == _enemys.end())
        return;
    // The remaining enemies keep their order of arrival, and an emptied list stays in the map, so
    // GetEnemyList then returns an empty list instead of null.
    std::erase_if(it->second, [&enemy](const engine::Ref<Enemy>& e) { return e.Raw() == &enemy; });
}

void Tower::RemoveEnemyToList(Enemy& enemy) {
    for (auto& [direction, list] : _enemys) {
        std::erase_if(list, [&enemy](const engine::Ref<Enemy>& e) { return e.Raw() == &enemy; });
    }
}

void Tower::DestroySelf() {
    engine::Engine& e = GetEngine();
    if (_towerDestroyParticle)
        e.Instantiate(_towerDestroyParticle);
    SoundManager::PlaySound(SoundManager::Sound::TowerDestroy);
    e.Destroy(GetObject());
}

// The effect is attached with the template's placement taken as relative to the tower,
// so it plays on the tower and turns with it.
void Tower::TowerLevelUp(InGameData& /*sender*/) {
    if (!_towerLevelUpParticle)
        return;
    engine::Object& fx = GetEngine().Instantiate(_towerLevelUpParticle);
    fx.SetParent(&GetObject(), false);
}

}  // namespace quadrant
