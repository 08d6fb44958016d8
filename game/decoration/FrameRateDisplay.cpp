/*
 * Key, toggle and start-up all go through SetShown, which brings the stored preference, the
 * display and the toggle to the same state.
 */
#include "game/decoration/FrameRateDisplay.h"

namespace quadrant {

bool FrameRateDisplay::IsShown(engine::Preferences& prefs) {
    return prefs.GetInt(kPrefKey, 0) == 1;
}

void FrameRateDisplay::SetShown(bool shown) {
    engine::Preferences& prefs = GetEngine().Prefs();
    // The preference is written only on a change, so applying the stored state at start writes
    // nothing.
    if (IsShown(prefs) != shown)
        prefs.SetInt(kPrefKey, shown ? 1 : 0);
    if (_display)
        _display->SetActive(shown);
    if (_toggle)
        _toggle->SetIsOn(shown, false);
}

void FrameRateDisplay::OnStart() {
    if (!_toggle) {
        if (engine::Object* o = GetEngine().Find(kToggleName))
            _toggle = engine::Ref<engine::Toggle>(o->GetComponent<engine::Toggle>());
    }
    if (_toggle)
        _toggle->OnValueChanged.Subscribe(*this, [this](bool on) { SetShown(on); });
    // Display and toggle may start in either state; this sets both from the preference.
    SetShown(IsShown(GetEngine().Prefs()));
}

void FrameRateDisplay::OnUpdate() {
    if (GetEngine().GetInput().GetKeyDown(kKey))
        SetShown(!IsShown(GetEngine().Prefs()));
}

}  // namespace quadrant
