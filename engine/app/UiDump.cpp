/*
 * Builds the JSON object that describes the UI, with one member per item under its key. Every
 * entry has its kind, order, visibility and rectangle, and the switch adds what its kind needs. A
 * window refers to its close control by that control's own key, found through CloseKey.
 */
#include "engine/app/UiDump.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Window.h"

namespace engine {
namespace {

// Short, exact-looking figures: floats rounded to `steps` a unit print as 0.3, not
// as 0.30000001192092896, and compare equal to what a script writes.
double Rounded(float v, double steps) {
    // With 1e4 steps, 0.3f becomes 3000 after rounding and then 0.3. Values from 1e9 up,
    // infinities and NaN pass through unrounded.
    const double d = v;
    return std::fabs(d) < 1e9 ? std::round(d * steps) / steps : d;
}

std::string CloseKey(const std::vector<UiItem>& items, const Window& window) {
    // Must not be null, since the fallback below dereferences it; DumpUi tests for that before
    // calling.
    const Button* close = window.CloseControl();
    for (const UiItem& item : items) {
        if (item.widget == close && item.kind != UiItemKind::Window)
            return item.key;
    }
    return close->GetObject().Name();
}

}  // namespace

nlohmann::json DumpUi(const std::vector<UiItem>& items) {
    nlohmann::json ui = nlohmann::json::object();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiItem& item = items[i];
        nlohmann::json j;
        j["kind"] = UiItemKindName(item.kind);
        // JSON objects are sorted by key, so the position in the list has to be stored.
        j["order"] = i;
        j["visible"] = item.Visible();
        const glm::vec2 size = item.rect.Size();
        j["rect"] = {{"x", Rounded(item.rect.min.x, 100)},
                     {"y", Rounded(item.rect.min.y, 100)},
                     {"width", Rounded(size.x, 100)},
                     {"height", Rounded(size.y, 100)}};
        switch (item.kind) {
            case UiItemKind::Text:
                j["text"] = item.text;
                break;
            case UiItemKind::Toggle:
                j["on"] = item.on;
                // A toggle also gets the text and interactable members of a button.
                [[fallthrough]];
            case UiItemKind::Button:
                j["text"] = item.text;
                j["interactable"] = item.interactable;
                break;
            case UiItemKind::Slider:
                j["interactable"] = item.interactable;
                j["value"] = Rounded(item.value, 1e4);
                j["min"] = Rounded(item.min, 1e4);
                j["max"] = Rounded(item.max, 1e4);
                break;
            case UiItemKind::Window:
                j["open"] = item.on;
                j["close"] = item.window->CloseControl()
                                 ? nlohmann::json(CloseKey(items, *item.window))
                                 : nlohmann::json(nullptr);
                break;
        }
        // Keys must be unique: a repeated one would replace the earlier entry.
        ui[item.key] = std::move(j);
    }
    return ui;
}

}  // namespace engine
