#pragma once
// A trigger volume of the tower in front of one mount: enemies that enter it join that
// mount's list, enemies that leave it are taken out. It turns with the tower.
#include "engine/core/Engine.h"
#include "game/arena/Direction.h"

namespace quadrant {

class Tower;

class TowerEnemyDetector : public engine::Component {
public:
    explicit TowerEnemyDetector(Direction direction = Direction::RightFront)
        : _direction(direction) {}

    Direction _direction;  // the mount whose list this volume feeds

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;

private:
    engine::Ref<Tower> _tower;
};

}  // namespace quadrant
