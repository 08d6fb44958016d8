/*
 * Turns the live canvases into one flat list of items by walking each object tree depth first,
 * parents before children. SurveyUi starts a walk per canvas from its root state; Walk hands down
 * the composed state and the outermost closed window, and the Add methods turn these into items.
 * All walks append to the same list, so Take can number repeated names across canvases; it must
 * run last, since it moves the list out. Items point straight at scene objects and keep none of
 * them alive.
 */
#include "engine/ui/UiSurvey.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Window.h"

namespace engine {
namespace {

// Clips the rectangle to the screen and asks whether any area is left. On a screen 720 wide, a
// rectangle from x 720 to 800 clips to 720..720 and does not count, nor does an empty one.
bool Overlaps(const UiRect& r, glm::vec2 screen) {
    const glm::vec2 lo = glm::max(r.min, glm::vec2(0.0f));
    const glm::vec2 hi = glm::min(r.max, screen);
    return hi.x > lo.x && hi.y > lo.y;
}

// `start` is true only for the control's own object, which must skip the tests below: being a
// control, it would otherwise end the search at once.
const Text* FindLabel(const Object& o, bool start) {
    if (!start && (!o.ActiveSelf() || o.IsDestroyRequested() || o.GetComponent<Canvas>() ||
                   o.GetComponent<Selectable>()))
        return nullptr;  // switched off, drawn on its own, or another control's
    for (const auto& component : o.Components()) {
        const auto* text = dynamic_cast<const Text*>(component.get());
        if (text && text->Enabled() && !text->IsDestroyRequested())
            return text;
    }
    for (const Transform* child : o.GetTransform().Children()) {
        if (const Text* text = FindLabel(child->GetObject(), false))
            return text;
    }
    return nullptr;
}

// A control's caption: the first label on its object or below it, depth first.
std::string Caption(const Widget& control) {
    const Text* label = FindLabel(control.GetObject(), true);
    return label ? label->GetText() : std::string();
}

class Surveyor {
public:
    explicit Surveyor(glm::vec2 screen) : screen_(screen) {}

    void Walk(Object& o, const WidgetState& parent, const Window* closedBy, bool root) {
        if (o.IsDestroyRequested())
            return;
        if (!root && o.GetComponent<Canvas>())
            return;  // a nested canvas is listed on its own
        Window* window = o.GetComponent<Window>();
        const Window* closed = closedBy;
        // This is the object's own flag, so children of a closed window still read as active and
        // are walked. With closed window B inside closed window A, `closed` stays A for everything
        // in B.
        if (!o.ActiveSelf()) {
            if (!window)
                return;
            if (!closed)
                closed = window;
        }
        // The first widget lays out the children, and is a window's panel.
        Widget* panel = nullptr;
        WidgetState children = parent;
        // The panel is found before anything is added, because the window's item needs its state
        // and comes ahead of the widgets. A disabled widget still counts here: it is not listed,
        // yet it lays out the children.
        for (const auto& component : o.Components()) {
            auto* w = dynamic_cast<Widget*>(component.get());
            if (w && !w->IsDestroyRequested()) {
                panel = w;
                children = State(parent, *w, closed);
                break;
            }
        }
        if (window)
            AddWindow(o, *window, panel, panel ? children : parent, closed);
        for (const auto& component : o.Components()) {
            auto* w = dynamic_cast<Widget*>(component.get());
            if (!w || w->IsDestroyRequested() || !w->Enabled())
                continue;
            // A further widget on the same object is composed against the parent, not against the
            // panel beside it.
            AddWidget(o, *w, w == panel ? children : State(parent, *w, closed), closed);
        }
        for (const Transform* child : o.GetTransform().Children())
            Walk(child->GetObject(), children, closed, false);
    }

    std::vector<UiItem> Take() {
        // Three items named "Ok" become "Ok", "Ok#2" and "Ok#3". If an object really named "Ok#2"
        // came earlier, the second "Ok" finds that key taken and moves on to "Ok#3".
        std::unordered_set<std::string> taken;
        for (UiItem& item : items_) {
            std::string key = item.object->Name();
            for (int n = 2; taken.count(key) != 0; ++n)
                key = item.object->Name() + "#" + std::to_string(n);
            taken.insert(key);
            item.key = std::move(key);
        }
        return std::move(items_);
    }

private:
    // A closed window overrides whatever the widgets' own flags give, but the rectangle is still
    // computed.
    static WidgetState State(const WidgetState& parent, const Widget& w, const Window* closed) {
        WidgetState s = Widget::Compose(parent, w);
        if (closed)
            s.shown = false;
        return s;
    }

    // The returned reference points into the vector and the next Add may move it, so callers fill
    // in the item straight away. Without a widget (a window with no panel), `shown` rests on the
    // passed state alone.
    UiItem& Add(UiItemKind kind, Object& o, Widget* widget, const WidgetState& s,
                const Window* closed) {
        UiItem& item = items_.emplace_back();
        item.kind = kind;
        item.object = &o;
        item.widget = widget;
        item.closedBy = closed;
        item.rect = s.Visual();
        item.shown = s.shown && s.onCanvas && (!widget || widget->Enabled());
        item.onScreen = Overlaps(item.rect, screen_);
        return item;
    }

    void AddWindow(Object& o, Window& window, Widget* panel, const WidgetState& s,
                   const Window* closed) {
        UiItem& item = Add(UiItemKind::Window, o, panel, s, closed);
        item.window = &window;
        item.on = window.IsOpen();
    }

    void AddWidget(Object& o, Widget& w, const WidgetState& s, const Window* closed) {
        // A widget of none of these four kinds adds no item, though Walk still goes on to its
        // children.
        if (auto* toggle = dynamic_cast<Toggle*>(&w)) {
            UiItem& item = Add(UiItemKind::Toggle, o, &w, s, closed);
            item.text = Caption(w);
            item.interactable = toggle->IsInteractable();
            item.on = toggle->IsOn();
        } else if (auto* button = dynamic_cast<Button*>(&w)) {
            UiItem& item = Add(UiItemKind::Button, o, &w, s, closed);
            item.text = Caption(w);
            item.interactable = button->IsInteractable();
        } else if (auto* slider = dynamic_cast<Slider*>(&w)) {
            UiItem& item = Add(UiItemKind::Slider, o, &w, s, closed);
            item.interactable = slider->IsInteractable();
            item.value = slider->Value();
            item.min = slider->MinValue();
            item.max = slider->MaxValue();
        } else if (auto* text = dynamic_cast<Text*>(&w)) {
            Add(UiItemKind::Text, o, &w, s, closed).text = text->GetText();
        }
    }

    glm::vec2 screen_;
    std::vector<UiItem> items_;
};

}  // namespace

const char* UiItemKindName(UiItemKind kind) {
    switch (kind) {
        case UiItemKind::Text:
            return "text";
        case UiItemKind::Button:
            return "button";
        case UiItemKind::Toggle:
            return "toggle";
        case UiItemKind::Slider:
            return "slider";
        case UiItemKind::Window:
            return "window";
    }
    return "unknown";
}

std::vector<UiItem> SurveyUi(const UiSystem& ui) {
    Surveyor surveyor(ui.ScreenSize());
    for (Canvas* c : ui.Canvases())
        surveyor.Walk(c->GetObject(), c->RootState(), nullptr, true);
    return surveyor.Take();
}

}  // namespace engine
