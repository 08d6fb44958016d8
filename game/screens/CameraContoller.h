#pragma once
// Places the run's camera. The camera is the first child of a pivot (the rig): its
// distance along the pivot's depth axis grows with the tower's attack distance, and the
// pivot moves between two fixed points as the in-run upgrade panel opens and closes, so
// the arena stays clear of the panel.
//
// It wires itself when first active: the "DataManager" object and the run's data, the
// camera under the pivot, the panel's open and close events and the attack distance
// upgrade button's click, then the first zoom. The panel and the button are found by
// their object names ("UpgradePanel", "AttackDistanceButton"), also while switched
// off, and looked for once more on the first frame in case the run's screen makes them
// when it first becomes active itself; a screen may also hand them over with Attach.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Window;
}  // namespace engine

namespace quadrant {

class DataManager;
class InGameData;

class CameraContoller : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr const char* kPanelName = "UpgradePanel";
    static constexpr const char* kAttackDistanceButtonName = "AttackDistanceButton";

    // Set in the scene.
    engine::Ref<engine::Object> _cameraPivotTransform;
    // The first child of the pivot, taken at start-up.
    engine::Ref<engine::Object> _cameraTransform;
    engine::Ref<DataManager> _dataManager;
    engine::Ref<InGameData> _inGameData;
    glm::vec3 _uiShowPosition{-6.0f, 0.0f, -6.0f};
    glm::vec3 _uiHidePosition{-3.5f, 0.0f, -3.5f};
    float _zoomMultiplier = 4.375f;

    // The panel's opening and closing move the pivot; each click of the button zooms to
    // the in-run attack distance one level up. Attaching the same widgets again is a
    // no-op, so a screen may hand them over after the lookup found them.
    void Attach(engine::Window& panel, engine::Button& attackDistanceButton);

    // The panel opened / closed: the pivot moves to the show / hide position.
    void OnShowInGameUI();
    void OnHideInGameUI();
    // The attack distance upgrade was clicked: depth for the in-run distance + 0.1.
    void UpdateCamPosition();
    // The start: depth for the permanent attack distance.
    void CamZoomSetup();

    // The camera's local depth for an attack distance.
    float DepthFor(float attackDistance) const { return -(_zoomMultiplier * attackDistance); }

    bool IsAttached() const { return _panel && _attackDistanceButton; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // The run screen's panel and attack distance button, by object name.
    void AttachInGameUI();
    void ZoomTo(float attackDistance);
    void MovePivotTo(const glm::vec3& position);

    engine::Ref<engine::Window> _panel;
    engine::Ref<engine::Button> _attackDistanceButton;
    bool _lookedAgain = false;
};

}  // namespace quadrant
