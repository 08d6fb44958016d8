#pragma once
// A push button: raises OnPress when a press begins on it and OnClick when that press
// is released over it, both only while interactable.
#include "engine/core/Event.h"
#include "engine/core/Tween.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    using Selectable::Selectable;

    Event<> OnClick;
    Event<> OnPress;

    // A short sideways shake (a control that became ready, a refused action). The
    // strength scales the standard shake of 6 canvas units over 0.4 seconds.
    void Shake(float strength = 1.0f);
    bool IsShaking() const { return shake_.IsActive(); }

protected:
    void OnPressBegan(const PointerData& /*data*/) override { OnPress(); }
    void OnClicked(const PointerData& /*data*/) override { OnClick(); }

private:
    Tween shake_;
    float restX_ = 0.0f;
};

}  // namespace engine
