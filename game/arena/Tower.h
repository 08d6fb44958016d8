#pragma once
// The tower in the middle of the arena: per mount, the enemies standing in front of it
// (in order of arrival), the level-up effect, and its destruction when the run is lost.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "game/arena/Direction.h"

namespace quadrant {

class Enemy;
class InGameData;

class Tower : public engine::Component {
public:
    using EnemyList = std::vector<engine::Ref<Enemy>>;

    inline static engine::Ref<Tower> Instance;

    // Set by the template: the four mount points in Direction order, and the effects.
    std::vector<engine::Ref<engine::Object>> PlayerSpawmTransformList;
    engine::Template _towerDestroyParticle;
    engine::Template _towerLevelUpParticle;

    // The mount's list, or null when no enemy was ever added for it.
    const EnemyList* GetEnemyList(Direction direction) const;
    void AddEnemyToList(Direction direction, Enemy& enemy);
    void RemoveEnemyToList(Direction direction, Enemy& enemy);
    // From every mount's list that holds it (a dying enemy raises no leaving notice).
    void RemoveEnemyToList(Enemy& enemy);
    void DestroySelf();
    void TowerLevelUp(InGameData& sender);

protected:
    void OnCreate() override;

private:
    std::map<Direction, EnemyList> _enemys;
};

}  // namespace quadrant
