#pragma once
// An on/off control: a click flips it. OnOn, OnOff and OnValueChanged are raised only
// when the state really changes (and not at all for a silent change). Its look follows
// the state: an optional "on" look object shown while on and "off" look shown while
// off, and `offTint` over itself and its children while off.
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Object;

class Toggle : public Selectable {
public:
    explicit Toggle(bool isOn = false) : on_(isOn) {}

    Event<> OnOn;
    Event<> OnOff;
    Event<bool> OnValueChanged;

    bool IsOn() const { return on_; }
    void SetIsOn(bool on, bool notify = true);

    // Either may be null. Applied at once and on every change.
    void SetLooks(Object* onLook, Object* offLook);

    glm::vec4 offTint{1.0f};

protected:
    glm::vec4 StateTint() const override;
    void OnClicked(const PointerData& /*data*/) override { SetIsOn(!on_); }

private:
    void ApplyLooks();

    bool on_;
    Ref<Object> onLook_;
    Ref<Object> offLook_;
};

}  // namespace engine
