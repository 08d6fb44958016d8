#pragma once
// Sends ships across the background of its scene: every _spawnTime seconds of game time
// one ship, of a template drawn at random, flies from a route end of one set to a route
// end of the other (either way round), and is removed when it arrives. Its scene starts
// at normal game speed, whatever speed the last scene left.
//
// The draws come from a generator of its own with a fixed seed: the backdrop takes
// nothing from the game's seeded generator, so runs after a visit of the menu go as
// they would without it.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace quadrant {

class MainRandomShipMovementController : public engine::Component {
public:
    static constexpr std::uint64_t kSeed = 0x5eed5417;
    static constexpr float kShipScale = 0.8f;
    static constexpr float kMinFlightTime = 10.0f;
    static constexpr float kMaxFlightTime = 30.0f;

    std::vector<engine::Template> _enemiesTemplates;
    std::vector<engine::Ref<engine::Object>> _firstPosition;
    std::vector<engine::Ref<engine::Object>> _secondPosition;
    float _spawnTime = 2.0f;
    float _timer = 0.0f;

    // The ships in flight, oldest first (those that arrived are gone).
    std::vector<engine::Object*> Ships() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SpawnShip();

    engine::Random _random{kSeed};
    std::vector<engine::Ref<engine::Object>> _ships;
};

}  // namespace quadrant
