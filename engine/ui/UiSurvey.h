#pragma once
// A list of the user interface as a person meets it: every text label, button, toggle,
// slider and window on the live canvases, in drawing order, with what it shows and
// whether it can be seen and used. Automation reads it to check screens and to find
// where a control is.
//
// Listed are the enabled widgets of these kinds on active objects, plus the windows and
// everything inside them while they are closed (a closed window switches its object
// off, yet a script still wants to ask about it and its buttons). Other switched-off
// objects are left out.
//
// Keys are object names; the second and later items of one name in drawing order get
// "#2", "#3"... (the next free one), so a key names one item for a whole frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Object;
class UiSystem;
class Widget;
class Window;

enum class UiItemKind : std::uint8_t { Text, Button, Toggle, Slider, Window };

// "text", "button", "toggle", "slider", "window".
const char* UiItemKindName(UiItemKind kind);

struct UiItem {
    UiItemKind kind = UiItemKind::Text;
    std::string key;
    Object* object = nullptr;
    // The listed widget; for a window, its panel (the first widget on its object), which
    // may be null.
    Widget* widget = nullptr;
    Window* window = nullptr;          // windows only
    const Window* closedBy = nullptr;  // the outermost closed window it is in, if any
    // A label's text; a button's or toggle's caption (the first label inside it).
    std::string text;
    // Drawn: neither it nor an ancestor hidden, transparent or in a closed window.
    bool shown = false;
    bool onScreen = false;      // its rectangle overlaps the screen
    bool interactable = false;  // buttons, toggles and sliders: its own flag
    bool on = false;            // a toggle that is on; a window that is open
    float value = 0.0f;         // sliders, with their range
    float min = 0.0f;
    float max = 0.0f;
    UiRect rect;  // pixels, as drawn and hit

    bool Visible() const { return shown && onScreen; }
};

std::vector<UiItem> SurveyUi(const UiSystem& ui);

}  // namespace engine
