#pragma once
// An upgrade button with its two labels: the family's current value and the price of
// its next level. The screens fill the labels, set the interactable flag and attach the
// click.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quadrant {

class UIButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Text> _requiredText;

    engine::Button* GetButton() const { return _button.Get(); }
    engine::Text* GetValueText() const { return _valueText.Get(); }
    engine::Text* GetRequiredText() const { return _requiredText.Get(); }
};

}  // namespace quadrant
