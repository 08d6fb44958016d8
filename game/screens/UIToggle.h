#pragma once
// A toggle whose label follows its state: the on text while on, the off text while off.
// The label changes only with later state changes; before the first it shows what the
// scene set.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quadrant {

class UIToggle : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Toggle> _toggle;
    std::string _onText;
    std::string _offText;

    engine::Toggle* GetToggle() const { return _toggle.Get(); }

protected:
    // Takes the toggle on its own object, replacing whatever the scene set.
    void OnCreate() override;
};

}  // namespace quadrant
