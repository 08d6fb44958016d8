/*
 * Keeps the list of canvases and walks their object trees for both drawing and hit testing, so
 * what is seen and what is touched share one layout. The walk goes from back to front; drawing
 * keeps that order and hit testing reverses it. After input each frame, touches become presses: a
 * press picks its handler once, at the start, and later moves and the release go to that handler
 * wherever the finger is. Presses hold Refs, which are read again before use because widgets can
 * disappear while a finger is down.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace engine {

UiSystem& UiSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetService<UiSystem>())
        return *existing;
    UiSystem& ui = engine.AddService(std::make_unique<UiSystem>(engine));
    // Added only together with a new service, so repeated installs do not route the same touches
    // twice.
    engine.AddPhaseHook(FramePhase::AfterInput, [&ui] { ui.RoutePointers(); });
    return ui;
}

glm::vec2 UiSystem::ScreenSizeOf(const Engine& engine) {
    const auto* ui = engine.GetService<UiSystem>();
    // Without the service this equals a canvas's default reference resolution, so such a canvas
    // has a scale of 1.
    return ui ? ui->ScreenSize() : glm::vec2(720.0f, 1280.0f);
}

void UiSystem::SetScreenSize(glm::vec2 pixels) {
    screen_ = glm::max(pixels, glm::vec2(1.0f));
}

void UiSystem::Register(Canvas& canvas) {
    // Zero means not numbered yet. The number survives disabling, so a canvas that is enabled
    // again keeps its place among those with an equal sort order.
    if (canvas.order_ == 0)
        canvas.order_ = nextCanvasOrder_++;
    for (const auto& c : canvases_) {
        if (c.Get() == &canvas)
            return;
    }
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    // Refs whose canvas is already gone are swept out here as well.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (const auto& c : canvases_) {
        if (c && c->IsActiveAndEnabled() && !c->IsDestroyRequested())
            out.push_back(c.Get());
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->order_ < b->order_;
    });
    return out;
}

void UiSystem::Visit(const Visitor& visit) const {
    for (Canvas* c : Canvases())
        VisitObject(c->GetObject(), c->RootState(), visit, true);
}

void UiSystem::VisitObject(Object& o, const WidgetState& parent, const Visitor& visit,
                           bool root) const {
    if (!o.ActiveSelf() || o.IsDestroyRequested())
        return;
    if (!root && o.GetComponent<Canvas>())
        return;  // a nested canvas draws on its own
    // An object without a widget passes its parent's layout straight on to its children.
    WidgetState children = parent;
    bool first = true;
    for (const auto& component : o.Components()) {
        auto* w = dynamic_cast<Widget*>(component.get());
        if (!w || w->IsDestroyRequested())
            continue;
        // Composed from the parent rather than from the previous widget, so several widgets on one
        // object are laid out in the same parent rectangle.
        const WidgetState s = Widget::Compose(parent, *w);
        // A disabled widget is not visited, yet if it is the first one it still lays out the
        // children.
        if (s.shown && w->Enabled())
            visit(*w, s);
        if (first)
            children = s;  // the first widget lays out the children
        first = false;
    }
    if (!children.shown)
        return;
    for (Transform* child : o.GetTransform().Children()) {
        VisitObject(child->GetObject(), children, visit, false);
    }
}

void UiSystem::CollectDraws(std::vector<UiDraw>& out) const {
    Visit([&out](Widget& w, const WidgetState& s) { w.Draw(s, out); });
}

bool UiSystem::RaycastAll(glm::vec2 screenPoint, std::vector<Widget*>& results) const {
    results.clear();
    Visit([&](Widget& w, const WidgetState& s) {
        if (w.raycastTarget && s.Visual().Contains(screenPoint))
            results.push_back(&w);
    });
    // A panel visited before its button comes out as button, panel, so the front entry is the one
    // the player touched.
    std::reverse(results.begin(), results.end());  // drawn last is on top
    return !results.empty();
}

bool UiSystem::IsOverUi(glm::vec2 screenPoint) const {
    std::vector<Widget*> hits;
    return RaycastAll(screenPoint, hits);
}

Widget* UiSystem::PressedWidget() const {
    for (const auto& p : presses_) {
        if (Widget* w = p.handler.Get())
            return w;
        if (Widget* w = p.target.Get())
            return w;
    }
    return nullptr;
}

Widget* UiSystem::PressedWidget(std::int64_t fingerId) const {
    for (const auto& p : presses_) {
        if (p.fingerId != fingerId)
            continue;
        // The handler comes first, then the widget that was hit; the result is null when neither
        // exists any more.
        if (Widget* w = p.handler.Get())
            return w;
        return p.target.Get();
    }
    return nullptr;
}

Widget* UiSystem::HandlerOf(Widget& hit) {
    // Climbs from the hit widget, so a touch on a label inside a button reaches the button.
    for (Object* o = &hit.GetObject(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* w = dynamic_cast<Widget*>(component.get());
            if (w && w->Enabled() && !w->IsDestroyRequested() && w->HandlesPointer())
                return w;
        }
        // Tested after the object's own components, so a widget on the canvas object can still
        // handle the touch, but a nested canvas does not pass it to the tree around it.
        if (o->GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

Widget* UiSystem::HandlerUnder(glm::vec2 point) const {
    std::vector<Widget*> hits;
    if (!RaycastAll(point, hits))
        return nullptr;
    return HandlerOf(*hits.front());
}

bool UiSystem::IsHandling(const Widget& w) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.handler.Get() == &w; });
}

UiSystem::Press* UiSystem::FindPress(std::int64_t fingerId) {
    for (auto& p : presses_) {
        if (p.fingerId == fingerId)
            return &p;
    }
    return nullptr;
}

void UiSystem::RoutePointers() {
    // Done first, so a press whose finger has left the list is over before this frame's touches
    // are handled.
    DropVanishedPresses();
    // A copy: handlers may do anything, but the input of this frame stays as it was.
    const std::vector<Touch> touches = engine_.GetInput().Touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                BeginPress(t);
                break;
            case TouchPhase::Moved:
                DragPress(t);
                break;
            case TouchPhase::Ended:
                EndPress(t, false);
                break;
            case TouchPhase::Canceled:
                EndPress(t, true);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void UiSystem::DropVanishedPresses() {
    const auto& touches = engine_.GetInput().Touches();
    // Handlers are called from this separate list once the erase is finished, so they cannot
    // disturb it, and they already find the press gone.
    std::vector<Press> gone;
    std::erase_if(presses_, [&](const Press& p) {
        const bool live = std::any_of(touches.begin(), touches.end(),
                                      [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (!live)
            gone.push_back(p);
        return !live;
    });
    for (const Press& p : gone) {
        PointerData data;
        data.fingerId = p.fingerId;
        // There is no touch left to read a position from, so the start of the press stands in for
        // it.
        data.position = data.pressPosition = p.start;
        data.canceled = true;
        if (Widget* h = p.handler.Get())
            h->OnPointerUp(data);
    }
}

void UiSystem::BeginPress(const Touch& t) {
    if (FindPress(t.fingerId))
        EndPress(t, true);  // a begin we never saw end
    std::vector<Widget*> hits;
    // Nothing is stored for a touch that hits no widget, so its later moves and release find no
    // press and are ignored here.
    if (!RaycastAll(t.position, hits))
        return;  // the field's press
    Widget* handler = HandlerOf(*hits.front());
    // A second finger on a held control is still recorded with its target, but without a handler
    // it raises no pointer calls.
    if (handler && IsHandling(*handler))
        handler = nullptr;  // one pointer per control
    // Stored before the handler is called, so code run by OnPointerDown can already find this
    // press.
    presses_.push_back(
        Press{t.fingerId, Ref<Widget>(hits.front()), Ref<Widget>(handler), t.position});
    if (!handler)
        return;
    PointerData data;
    data.fingerId = t.fingerId;
    data.position = data.pressPosition = t.position;
    data.over = true;
    handler->OnPointerDown(data);
}

void UiSystem::DragPress(const Touch& t) {
    Press* p = FindPress(t.fingerId);
    Widget* h = p ? p->handler.Get() : nullptr;
    if (!h)
        return;
    PointerData data;
    data.fingerId = t.fingerId;
    data.position = t.position;
    data.pressPosition = p->start;
    data.delta = t.deltaPosition;
    // Compares handlers rather than hit widgets, so sliding from a button onto its own label still
    // counts as over. Leaving the control only clears the flag; the drags keep coming.
    data.over = HandlerUnder(t.position) == h;
    h->OnPointerDrag(data);
}

void UiSystem::EndPress(const Touch& t, bool canceled) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.fingerId == t.fingerId; });
    if (it == presses_.end())
        return;
    // Copied and erased before any callback, since a handler may change the list or ask which
    // widget is pressed.
    const Press p = *it;
    presses_.erase(it);
    Widget* h = p.handler.Get();
    if (!h)
        return;
    PointerData data;
    data.fingerId = t.fingerId;
    data.position = t.position;
    data.pressPosition = p.start;
    data.delta = t.deltaPosition;
    data.canceled = canceled;
    // A canceled touch or a handler switched off during the press gives no click, even with the
    // finger still on it.
    data.over = !canceled && h->IsActiveAndEnabled() && HandlerUnder(t.position) == h;
    // Click goes before up: Selectable clears held_ on up, and its click test needs that flag
    // still set.
    if (data.over)
        h->OnPointerClick(data);
    // The click may have destroyed it; destruction waits for the end of the frame, but
    // a handler that was switched off still hears its press end.
    if (p.handler)
        h->OnPointerUp(data);
}

}  // namespace engine
