/*
 * Reads the frame's press or first touch and raises OnTurnRight when the tap may turn the tower.
 */
#include "game/arena/InputSystem.h"

#include "game/arena/TowerController.h"
#include "game/arena/TowerSpawner.h"
#include "game/core/Helpers.h"

namespace quadrant {

void InputSystem::OnUpdate() {
    const engine::Input& input = GetEngine().GetInput();
    tap = false;
    if (input.GetPrimaryButtonDown())
        tap = true;
    if (input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began)
        tap = true;

    if (input.TouchCount() == 0 || Helpers::IsOverUI() || !tap)
        return;
    if (!TowerSpawner::Instance)
        return;
    const engine::Ref<TowerController> controller = TowerSpawner::Instance->TowerController();
    // The tap is dropped, not queued, while the tower spins or is being destroyed, so it causes no
    // later turn.
    if (!controller || controller->GetObject().IsDestroyRequested() ||
        !controller->IsSpinComplete())
        return;
    OnTurnRight(*this);
}

}  // namespace quadrant
