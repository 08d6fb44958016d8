#pragma once
// A state of a StateMachine: ticked every frame while current, told when it is entered
// and left.
namespace quadrant {

class IState {
public:
    virtual ~IState() = default;
    virtual void Tick() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};

}  // namespace quadrant
