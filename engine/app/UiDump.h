#pragma once
// The "ui" member of a dump: the survey of the user interface (see UiSurvey.h) as a
// JSON object keyed by the items' keys. Each member holds
//   kind         "text", "button", "toggle", "slider" or "window"
//   order        its place in drawing order (0 first, drawn at the back)
//   visible      drawn (not hidden, transparent or in a closed window) and on screen
//   rect         {x, y, width, height}: pixels from the window's top-left corner, as
//                drawn and hit, to 1/100 pixel
// and by kind:
//   text         a label's text; a button's or toggle's caption
//   interactable buttons, toggles and sliders
//   on           toggles
//   value, min, max   sliders (to 1/10000)
//   open, close  windows: open or closed, and the key of the close control (or null)
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/ui/UiSurvey.h"

namespace engine {

nlohmann::json DumpUi(const std::vector<UiItem>& items);

}  // namespace engine
