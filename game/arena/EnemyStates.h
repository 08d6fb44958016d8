#pragma once
// The shared base of the enemy's four states: the enemy that owns them.
namespace quadrant {

class Enemy;

class EnemyStates {
public:
    explicit EnemyStates(Enemy& owner) : enemy(owner) {}
    virtual ~EnemyStates() = default;

    Enemy& enemy;
};

}  // namespace quadrant
