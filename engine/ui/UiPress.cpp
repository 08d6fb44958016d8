/*
 * Turns a name into a screen point where a tap would land on that element, or into a sentence
 * saying why there is none. The surveyed items are searched first, then widget objects known to
 * the engine; a window's name stands for its close control. A listed control's state is checked
 * before its position: NotPressable first, then NotOnTop with a raycast at the centre of its
 * rectangle. Both helpers return an empty string for no objection, and FindPressPoint goes on only
 * then.
 */
#include "engine/ui/UiPress.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSurvey.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Window.h"

namespace engine {
namespace {

// A name of exactly 40 bytes stays whole; one of 41 shows its first 40 and three dots.
std::string Quoted(const std::string& name) {
    constexpr std::size_t kLimit = 40;
    return "'" + (name.size() <= kLimit ? name : name.substr(0, kLimit) + "...") + "'";
}

std::string PointText(glm::vec2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

const UiItem* FindItem(const std::vector<UiItem>& items, const std::string& key) {
    for (const UiItem& item : items) {
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

// Window entries are passed over even when their widget matches, so a close control resolves to
// its own entry.
const UiItem* FindItem(const std::vector<UiItem>& items, const Widget* widget) {
    for (const UiItem& item : items) {
        if (item.widget == widget && item.kind != UiItemKind::Window)
            return &item;
    }
    return nullptr;
}

// Why a listed control cannot take a press now; empty when it can.
std::string NotPressable(const UiItem& item, const std::string& named) {
    // The first reason that applies is the one reported: a disabled item in a closed window is
    // blamed on the window.
    if (item.closedBy)
        return named + " is not visible (in the closed window " +
               Quoted(item.closedBy->GetObject().Name()) + ")";
    if (!item.shown)
        return named + " is not visible (hidden)";
    if (!item.onScreen)
        return named + " is not visible (off screen)";
    if (!item.interactable)
        return named + " is not interactable";
    return {};
}

// Why a tap at `point` would not reach `control`; empty when it would. Only the
// topmost element under a finger takes it, as for a person.
std::string NotOnTop(const UiSystem& ui, glm::vec2 point, const Widget& control,
                     const std::string& named) {
    std::vector<Widget*> hits;
    if (!ui.RaycastAll(point, hits))
        return named + " takes no taps at " + PointText(point);
    // The handler is compared, not the topmost hit itself, so a hit handled by this control counts
    // as reaching it. front() relies on a true RaycastAll leaving at least one hit.
    Widget* handler = UiSystem::HandlerOf(*hits.front());
    if (handler == &control)
        return {};
    const Widget& cover = handler ? *handler : *hits.front();
    return named + " is covered by " + Quoted(cover.GetObject().Name()) + " at " + PointText(point);
}

PressPoint Fail(std::string why) {
    PressPoint p;
    p.why = std::move(why);
    return p;
}

PressPoint At(glm::vec2 point) {
    PressPoint p;
    p.ok = true;
    p.point = point;
    return p;
}

}  // namespace

PressPoint FindPressPoint(Engine& engine, const std::string& name) {
    const UiSystem* ui = engine.GetService<UiSystem>();
    const std::vector<UiItem> items = ui ? SurveyUi(*ui) : std::vector<UiItem>();
    const UiItem* item = FindItem(items, name);
    if (!item) {
        // Any other widget object: its centre, if it shows.
        Object* o = engine.Find(name);
        Widget* w = o ? o->GetComponent<Widget>() : nullptr;
        if (!w)
            return Fail("no active widget object named " + Quoted(name));
        if (!w->IsShown())
            return Fail(Quoted(name) + " is not visible (hidden)");
        const glm::vec2 at = w->VisualRect().Center();
        // Without a handler or a UI system there is nothing to compare, so the centre is returned
        // as it is.
        if (const Widget* control = UiSystem::HandlerOf(*w); control && ui) {
            if (std::string why = NotOnTop(*ui, at, *control, Quoted(name)); !why.empty())
                return Fail(std::move(why));
        }
        return At(at);
    }
    std::string named = Quoted(item->key);
    switch (item->kind) {
        case UiItemKind::Text:
            return Fail(named + " is a text label, not a control");
        case UiItemKind::Window: {
            if (!item->on)
                return Fail("the window " + named + " is closed");
            // With closedBy set, NotPressable returns at its first check, so this reason is never
            // empty.
            if (item->closedBy)
                return Fail(NotPressable(*item, named));
            const Button* close = item->window->CloseControl();
            if (!close)
                return Fail("the window " + named + " has no close control");
            const UiItem* closeItem = FindItem(items, close);
            if (!closeItem)
                return Fail("the close control of the window " + named + " is not on a canvas");
            // Extends the text while it still holds the window's name, so later reasons mention
            // both; the close control then passes the same checks as a control named directly.
            named = Quoted(closeItem->key) + " (the close control of " + named + ")";
            item = closeItem;
            break;
        }
        case UiItemKind::Button:
        case UiItemKind::Toggle:
        case UiItemKind::Slider:
            break;
    }
    if (std::string why = NotPressable(*item, named); !why.empty())
        return Fail(std::move(why));
    const glm::vec2 at = item->rect.Center();
    // ui is not null here: items come only from surveying it, and without it the list is empty and
    // the branch above has returned.
    if (std::string why = NotOnTop(*ui, at, *item->widget, named); !why.empty())
        return Fail(std::move(why));
    return At(at);
}

}  // namespace engine
