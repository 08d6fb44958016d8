#pragma once
// A small general state machine. Transitions are registered per state class (not per
// state object), so all states of one class in one machine share a list. Each Tick
// first takes the first true transition (any-state ones before those of the current
// class), then ticks the current state, so a change and the new state's first tick
// happen in the same call.
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/arena/IState.h"

namespace quadrant {

class StateMachine {
public:
    struct Transition {
        Transition(IState* to, std::function<bool()> condition)
            : Condition(std::move(condition)), To(to) {}
        const std::function<bool()> Condition;
        IState* const To;
    };

    void Tick();
    IState* GetState() const { return _currentState; }
    // Nothing happens when `state` is already current: no exit, no re-entry.
    void SetState(IState* state);
    void AddTransition(IState& from, IState& to, std::function<bool()> predicate);
    void AddAnyTransition(IState& state, std::function<bool()> predicate);

private:
    const Transition* GetTransition() const;

    IState* _currentState = nullptr;
    std::unordered_map<std::type_index, std::vector<Transition>> _transitions;
    // The list of the current state's class; a list appended to later is seen at once.
    const std::vector<Transition>* _currentTransitions = &EmptyTransitions;
    std::vector<Transition> _anyTransitions;
    inline static const std::vector<Transition> EmptyTransitions{};
};

}  // namespace quadrant
