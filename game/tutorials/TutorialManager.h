#pragma once
// The guided first run. While the stored preference "IsTutorialComplited" is not 1 it
// locks the run's buttons, shows one instruction panel after another and waits, step by
// step, for a tap on the field, for experience, and for the player to press the
// buttons it points at: the offensive page, damage, attack speed, the defensive page,
// the income page and the game-speed increase. Then it stores the completion and
// unlocks every button; the run goes on as an ordinary one.
//
// The run itself goes on underneath the whole time. The tutorial reads only the run's
// experience and the tap flag of the touch input, and adds its own handler to a step's
// button beside the button's own action, for as long as that step is current.
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace quadrant {

class TutorialManager : public engine::Component {
public:
    enum class TutorialState {
        Starting = 0,
        TapToScene = 1,
        Experience = 2,
        WaitForExp = 3,
        Offensive = 4,
        Damage = 5,
        AttackSpeed = 6,
        Defensive = 7,
        Income = 8,
        GameSpeed = 9,
        Finish = 10,
        Empty = 11,
    };
    static constexpr int kPanelCount = 9;
    // Game seconds of the welcome and of the experience explanation.
    static constexpr float kStartingSeconds = 2.0f;
    static constexpr float kExperienceSeconds = 5.0f;
    // The experience that ends the tap step without a tap, and that opens the upgrades.
    static constexpr int kTapStepExp = 40;
    static constexpr int kUpgradeStepExp = 80;

    inline static engine::Ref<TutorialManager> Instance;

    // Set in the scene.
    engine::Ref<engine::Object> _bg;
    engine::Ref<engine::Object> _pauseButonObject;
    engine::Ref<engine::Object> _gameSpeedObject;
    engine::Ref<engine::Button> _offensiveButton;
    engine::Ref<engine::Button> _defensiveButton;
    engine::Ref<engine::Button> _IncomeButton;
    engine::Ref<engine::Button> _damageButton;
    engine::Ref<engine::Button> _attackSpeedButton;
    engine::Ref<engine::Button> _SpeedIncreaseButton;
    // Locked at the start, unlocked at the end.
    std::vector<engine::Ref<engine::Button>> _allButton;
    // The instruction panels, indexed as the steps show them.
    std::array<engine::Ref<engine::Object>, kPanelCount> _tutorialPanelArray;

    // Stores the completion, unlocks every button of _allButton and ends the tutorial.
    void TutorialFinished();

    TutorialState State() const { return _tutorialState; }
    // The button whose click the current step waits for; null in the other steps.
    engine::Button* StepButton() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The step's handler, connected to its button while the step is current.
    using Handler = void (TutorialManager::*)();

    void Starting();
    void OffensiveButtonClicked();
    void DamageButtonClicked();
    void AttackSpeedButtonClicked();
    void DefensiveButtonClicked();
    void IncomeButtonClicked();
    void SpeedIncreaseClicked();

    bool IsTutorialComplited() const;
    void RunStep();
    bool CountGameTime(float seconds);
    // Connects `handler` to `button` unless it is connected already; the handler of the
    // step before is disconnected first. The button shakes once to draw the eye.
    void Connect(const engine::Ref<engine::Button>& button, Handler handler);
    void Disconnect();
    // A handler acts only in its own step (a second click before the next step's frame
    // does nothing): hides the step's panel and moves on. Returns whether it acted.
    bool Clicked(TutorialState step, int panel, TutorialState next);
    void ShowPanel(int index, bool shown);

    TutorialState _tutorialState = TutorialState::Empty;
    float _timer = 0.0f;
    engine::Subscription _connection;
    engine::Ref<engine::Button> _connectedButton;
    Handler _connectedHandler = nullptr;
    bool _isDuplicate = false;
};

// "Starting" ... "Empty".
const char* TutorialStateName(TutorialManager::TutorialState state);

}  // namespace quadrant
