#pragma once
// The frame-rate display's switch: the stored preference "FPSToggle" (1 shown, 0 or
// absent hidden), the F3 key, and the menu's toggle (found by its name "FPSToggle")
// all show or hide the display, and each follows the others.
#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"

namespace quadrant {

class FrameRateDisplay : public engine::Component {
public:
    static constexpr const char* kPrefKey = "FPSToggle";
    static constexpr const char* kToggleName = "FPSToggle";
    static constexpr engine::Key kKey = engine::Key::F3;

    engine::Ref<engine::Object> _display;  // shown while the setting is on
    engine::Ref<engine::Toggle> _toggle;   // the menu's control; found by name if empty

    static bool IsShown(engine::Preferences& prefs);
    void SetShown(bool shown);

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace quadrant
