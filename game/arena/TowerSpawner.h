#pragma once
// Builds the tower at the start of a run and after every revive: deals the four turret
// colours, creates the four turrets on their mounts and tells the run they exist.
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "game/arena/ColorType.h"
#include "game/arena/Direction.h"

namespace quadrant {

class Player;
class Tower;
class TowerController;

class TowerSpawner : public engine::Component {
public:
    inline static engine::Ref<TowerSpawner> Instance;
    // Raised after every build of a tower and its turrets, with the spawner as sender.
    inline static engine::Event<TowerSpawner&> OnPlayerSpawned;

    // Set in the scene.
    engine::Template TowerTemplate;
    engine::Template PlayerTemplate;
    // Indexed by ColorType value.
    std::vector<std::shared_ptr<engine::Material>> _playerMaterialList;

    // The turrets of the current tower, in mount order; after a loss they still list
    // the destroyed turrets (empty refs) until the next build.
    const std::vector<engine::Ref<Player>>& GetPlayers() const { return _players; }
    engine::Ref<quadrant::TowerController> TowerController() const { return _towerController; }
    const std::map<Direction, ColorType>& PlayerColorDirection() const {
        return _playerColorDirection;
    }

    // Lets every live turret compare its colour with the side it faces, in list order.
    void AllPlayerCheckUpPlayerDirectionExellent();
    // Both arguments are ignored: a new tower with new colours and new turrets.
    void ReviveTower_Event_Func(bool isSuperRevive, int waveIndex);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CreateTower();
    void SetPlayerColorDirection();
    void CreatePlayer(engine::Object& spawnPoint, Tower& tower, Direction direction);
    std::shared_ptr<engine::Material> GetPlayerMaterialToColor(ColorType color) const;

    const glm::vec3 _towerSpawnPosition{-1.0f, 0.9f, -1.0f};
    std::map<Direction, ColorType> _playerColorDirection;
    std::vector<engine::Ref<Player>> _players;
    engine::Ref<quadrant::TowerController> _towerController;
    bool _isDuplicate = false;
};

}  // namespace quadrant
