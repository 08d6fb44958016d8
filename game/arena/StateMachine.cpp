/*
 * Picks and performs state changes: Tick asks GetTransition for the first condition that holds,
 * lets SetState swap the states and then ticks the current one. At most one transition is taken
 * per Tick. States are held by plain pointer, so they must outlive their use here.
 */
#include "game/arena/StateMachine.h"

namespace quadrant {

void StateMachine::Tick() {
    if (const Transition* t = GetTransition())
        SetState(t->To);
    if (_currentState)
        _currentState->Tick();
}

void StateMachine::SetState(IState* state) {
    if (state == _currentState)
        return;
    if (_currentState)
        _currentState->OnExit();
    _currentState = state;
    // Reset first, so a null state or a class without transitions falls back to the empty list and
    // GetTransition can dereference the pointer unchecked.
    _currentTransitions = &EmptyTransitions;
    if (state) {
        const auto it = _transitions.find(std::type_index(typeid(*state)));
        if (it != _transitions.end())
            _currentTransitions = &it->second;
        state->OnEnter();
    }
}

void StateMachine::AddTransition(IState& from, IState& to, std::function<bool()> predicate) {
    _transitions[std::type_index(typeid(from))].emplace_back(&to, std::move(predicate));
}

void StateMachine::AddAnyTransition(IState& state, std::function<bool()> predicate) {
    _anyTransitions.emplace_back(&state, std::move(predicate));
}

const StateMachine::Transition* StateMachine::GetTransition() const {
    for (const Transition& t : _anyTransitions) {
        if (t.Condition())
            return &t;
    }
    for (const Transition& t : *_currentTransitions) {
        if (t.Condition())
            return &t;
    }
    return nullptr;
}

}  // namespace quadrant
