#pragma once
// Runs the guided first visit of the main menu on the menu's first visit after the
// guided first run: it starts the TutorialMainMenuController, shows the panel of the
// current step, leaves only the step's control pressable, calls the step's handler
// when that control is used, and finishes the visit after the return to the main
// page. The two steps without a handler of their own (the permanent levels, the card's
// information) end with a NEXT button on their panel.
//
// The visit is due once the guided run is finished (it stores "IsMenuTutorialComplited"
// = 0 then) and done after its last step ("IsMenuTutorialComplited" = 1): it runs once.
// A player who had finished the guided run before the visit existed has no such key
// and is not shown it. A visit left halfway starts again at the next menu visit; the
// damage level bought then is not asked for twice.
//
// The purchase it asks for is the first damage level. The guided run normally leaves
// more coins than its price; a player who comes back with fewer is given the missing
// coins, so the visit never waits for coins the player cannot have.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "game/tutorials/TutorialMainMenuController.h"

namespace quadrant {

class MenuTutorialGuide : public engine::Component {
public:
    using Step = TutorialMainMenuController::TutorialMenuState;
    static constexpr const char* kPrefKey = "IsMenuTutorialComplited";

    inline static engine::Ref<MenuTutorialGuide> Instance;

    // Set in the scene.
    engine::Ref<TutorialMainMenuController> _controller;
    engine::Ref<engine::Button> _permanentNextButton;
    engine::Ref<engine::Button> _cardInfoNextButton;

    // The guided run is finished: the menu visit becomes due, unless it ran already.
    static void MarkDue(engine::Preferences& prefs);
    // Whether the next menu visit shows the guide.
    static bool IsDue(const engine::Preferences& prefs);

    bool IsOn() const { return _on && _controller; }
    Step CurrentStep() const;
    // The control the current step waits for; null when none is pressable now.
    engine::Selectable* StepControl() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Connect(engine::Selectable* control, Step step);
    void Disconnect();
    void RunHandler(Step step);
    void ShowPanel(int index);
    void KeepLocks(const engine::Selectable* open);
    void OfferDamage();
    void Finish();

    bool _on = false;
    bool _isDuplicate = false;
    engine::Ref<engine::Selectable> _connected;
    Step _connectedStep = Step::Start;
    engine::Subscription _connection;
    bool _connectionIsToggle = false;
};

}  // namespace quadrant
