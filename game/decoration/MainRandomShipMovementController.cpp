/*
 * A timer launches ships one at a time; each is handed to a tween that flies it across and
 * destroys it on arrival, while a list of references tracks those still alive.
 */
#include "game/decoration/MainRandomShipMovementController.h"

#include <algorithm>

#include "engine/core/Tween.h"

namespace quadrant {

void MainRandomShipMovementController::OnStart() {
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void MainRandomShipMovementController::OnUpdate() {
    _timer += GetEngine().GetTime().DeltaTime();
    if (_timer >= _spawnTime) {
        // The excess over the spawn time is dropped, so a long frame launches one ship, not
        // several.
        _timer = 0.0f;
        SpawnShip();
    }
}

void MainRandomShipMovementController::SpawnShip() {
    // Drawing an index from an empty list would have no valid result.
    if (_enemiesTemplates.empty() || _firstPosition.empty() || _secondPosition.empty())
        return;
    const auto draw = [this](std::size_t count) {
        return static_cast<std::size_t>(_random.Range(0, static_cast<int>(count)));
    };
    const std::size_t kind = draw(_enemiesTemplates.size());
    const int direction = _random.Range(0, 2);
    const engine::Ref<engine::Object> a = _firstPosition[draw(_firstPosition.size())];
    const engine::Ref<engine::Object> b = _secondPosition[draw(_secondPosition.size())];
    const float flightTime = _random.Range(kMinFlightTime, kMaxFlightTime);
    if (!a || !b)
        return;
    // Direction 1 flies from the second set to the first, 0 the other way.
    const glm::vec3 from = (direction == 1 ? b : a)->GetTransform().Position();
    const glm::vec3 to = (direction == 1 ? a : b)->GetTransform().Position();

    engine::Engine& e = GetEngine();
    engine::Object& ship = e.Instantiate(_enemiesTemplates[kind], from, glm::quat(1, 0, 0, 0));
    ship.GetTransform().SetLocalScale(glm::vec3(kShipScale));
    ship.GetTransform().LookAt(to);
    // The tween's callback holds a reference rather than a pointer, so a ship destroyed earlier is
    // simply skipped.
    engine::Ref<engine::Object> shipRef(ship);
    e.Tweens().Move(ship, to, flightTime).OnComplete([shipRef, &e] {
        if (shipRef)
            e.Destroy(*shipRef);
    });
    // Pruning at each launch keeps the list from growing and preserves its order.
    std::erase_if(_ships, [](const engine::Ref<engine::Object>& s) { return !s; });
    _ships.push_back(shipRef);
}

std::vector<engine::Object*> MainRandomShipMovementController::Ships() const {
    std::vector<engine::Object*> out;
    for (const auto& s : _ships) {
        // A ship whose destruction is requested can still be referenced until it is gone, so it is
        // left out here.
        if (s && !s->IsDestroyRequested())
            out.push_back(s.Get());
    }
    return out;
}

}  // namespace quadrant
