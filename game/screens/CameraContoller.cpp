/*
 * Moves the camera rig with tweens: the camera's local depth follows the attack distance, and the
 * pivot shifts when the upgrade panel opens or closes. OnStart collects the references, tries to
 * hook up the panel and the button, then zooms to the permanent distance. The first OnUpdate tries
 * the hook-up once more if it is still incomplete. From then on events drive the work: the panel's
 * two events lead to MovePivotTo and the button's click to ZoomTo. A missing object turns the step
 * that needs it into a no-op.
 */
#include "game/screens/CameraContoller.h"

#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Window.h"
#include "game/progression/DataManager.h"
#include "game/progression/InGameData.h"
#include "game/screens/UIButton.h"

namespace quadrant {
namespace {

// The first object of that name, switched on or off (a closed panel is switched off).
engine::Object* FindAnyByName(engine::Engine& e, std::string_view name) {
    engine::Object* found = nullptr;
    e.ForEachObject([&](engine::Object& o) {
        // The walk carries on after a match; the `!found` test is what keeps the first one when
        // names repeat.
        if (!found && o.Name() == name)
            found = &o;
    });
    return found;
}

// An upgrade button may carry its button itself or through its UIButton view.
engine::Button* ButtonOf(engine::Object& o) {
    if (auto* button = o.GetComponent<engine::Button>())
        return button;
    if (auto* view = o.GetComponent<UIButton>(); view && view->GetButton())
        return view->GetButton();
    return o.GetComponentInChildren<engine::Button>(true);
}

}  // namespace

void CameraContoller::OnStart() {
    engine::Engine& e = GetEngine();
    if (engine::Object* o = e.Find("DataManager"))
        _dataManager = engine::Ref<DataManager>(o->GetComponent<DataManager>());
    _inGameData = InGameData::Instance;
    if (_cameraPivotTransform && _cameraPivotTransform->GetTransform().ChildCount() > 0) {
        _cameraTransform = engine::Ref<engine::Object>(
            _cameraPivotTransform->GetTransform().GetChild(0)->GetObject());
    }
    AttachInGameUI();
    // Comes last because it needs both the data manager and the camera found above, and does
    // nothing without either.
    CamZoomSetup();
}

void CameraContoller::OnUpdate() {
    if (_lookedAgain)
        return;
    // Raised before the lookup, so the second try is also the last; after it only a call to Attach
    // can hook the widgets up.
    _lookedAgain = true;
    if (!IsAttached())
        AttachInGameUI();
}

void CameraContoller::AttachInGameUI() {
    engine::Engine& e = GetEngine();
    engine::Object* panelObject = FindAnyByName(e, kPanelName);
    engine::Object* buttonObject = FindAnyByName(e, kAttackDistanceButtonName);
    engine::Window* panel = panelObject ? panelObject->GetComponent<engine::Window>() : nullptr;
    engine::Button* button = buttonObject ? ButtonOf(*buttonObject) : nullptr;
    if (panel && button)
        Attach(*panel, *button);
}

void CameraContoller::Attach(engine::Window& panel, engine::Button& attackDistanceButton) {
    // Subscribing only when the widget differs keeps a repeated Attach from running a handler
    // twice per event. A panel being replaced is let go first, so its events no longer move the
    // pivot.
    if (_panel.Get() != &panel) {
        if (_panel) {
            _panel->OnOpened.UnsubscribeOwner(*this);
            _panel->OnClosed.UnsubscribeOwner(*this);
        }
        _panel = engine::Ref<engine::Window>(panel);
        panel.OnOpened.Subscribe(*this, [this] { OnShowInGameUI(); });
        panel.OnClosed.Subscribe(*this, [this] { OnHideInGameUI(); });
    }
    if (_attackDistanceButton.Get() != &attackDistanceButton) {
        if (_attackDistanceButton)
            _attackDistanceButton->OnClick.UnsubscribeOwner(*this);
        _attackDistanceButton = engine::Ref<engine::Button>(attackDistanceButton);
        attackDistanceButton.OnClick.Subscribe(*this, [this] { UpdateCamPosition(); });
    }
}

void CameraContoller::CamZoomSetup() {
    if (_dataManager)
        ZoomTo(_dataManager->GetAttackDistance());
}

// The purchase of the same click may run before or after this; the camera takes the
// in-run distance as it stands, one level (0.1) up.
void CameraContoller::UpdateCamPosition() {
    if (_inGameData)
        ZoomTo(_inGameData->GetAttackDistance() + 0.1f);
}

void CameraContoller::OnShowInGameUI() {
    MovePivotTo(_uiShowPosition);
}

void CameraContoller::OnHideInGameUI() {
    MovePivotTo(_uiHidePosition);
}

// A new animation does not stop one under way on the same property.
void CameraContoller::ZoomTo(float attackDistance) {
    if (!_cameraTransform)
        return;
    // Axis 2 is z. With the default multiplier an attack distance of 2 gives a depth of -8.75.
    GetEngine()
        .Tweens()
        .LocalMoveAxis(*_cameraTransform, 2, DepthFor(attackDistance), kMoveSeconds)
        .SetOwner(*this);
}

void CameraContoller::MovePivotTo(const glm::vec3& position) {
    if (!_cameraPivotTransform)
        return;
    GetEngine().Tweens().Move(*_cameraPivotTransform, position, kMoveSeconds).SetOwner(*this);
}

}  // namespace quadrant
