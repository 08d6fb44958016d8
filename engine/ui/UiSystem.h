#pragma once
// The user-interface service: knows the screen size and the live canvases, gathers
// what they draw, answers which elements lie under a screen point, and routes the
// pointers to the controls.
//
// Pointer routing (after the input phase of every frame): a press that begins over a
// control belongs to that control for its whole life. Only the topmost element under
// the point takes the press; a press on a plain element goes to the nearest control
// above it in the tree, or is absorbed by the element. Sliding off a control and
// releasing elsewhere is no click and never reaches anything else; releasing over the
// control that took the press clicks it. A control serves one pointer at a time. A
// press that begins outside every element is left alone: the game reads it from the
// input as a tap on the field (and can ask IsOverUi to tell the two apart).
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/WidgetState.h"

namespace engine {

class Canvas;
class Widget;
struct Touch;

class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Adds the service and its routing hook; a second call returns the first service.
    static UiSystem& Install(Engine& engine);
    // The installed service's screen size, or the portrait reference without one.
    static glm::vec2 ScreenSizeOf(const Engine& engine);

    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 ScreenSize() const { return screen_; }

    // Appends the draws of every shown widget: canvases by sort order, then each tree
    // depth first, parents before children.
    void CollectDraws(std::vector<UiDraw>& out) const;
    // Replaces `results` with the shown raycast targets under `screenPoint` (pixels),
    // topmost first; true when there is at least one.
    bool RaycastAll(glm::vec2 screenPoint, std::vector<Widget*>& results) const;
    bool IsOverUi(glm::vec2 screenPoint) const;
    // The control that a press on `hit` goes to: the nearest enabled widget at or above
    // it (up to its canvas) that handles pointers, or null when the element absorbs it.
    static Widget* HandlerOf(Widget& hit);

    // The element holding the oldest live press (its control, or the element that
    // absorbed it), or null.
    Widget* PressedWidget() const;
    Widget* PressedWidget(std::int64_t fingerId) const;

    // Live canvases in drawing order.
    std::vector<Canvas*> Canvases() const;

    // Called by canvases as they switch on and off.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // The routing step; the installed hook runs it every frame after input.
    void RoutePointers();

private:
    struct Press {
        std::int64_t fingerId = 0;
        Ref<Widget> target;   // the element that took the press
        Ref<Widget> handler;  // its control, if any
        glm::vec2 start{0.0f};
    };
    using Visitor = std::function<void(Widget&, const WidgetState&)>;

    void Visit(const Visitor& visit) const;
    void VisitObject(Object& o, const WidgetState& parent, const Visitor& visit, bool root) const;
    Widget* HandlerUnder(glm::vec2 point) const;
    bool IsHandling(const Widget& w) const;

    void BeginPress(const Touch& t);
    void DragPress(const Touch& t);
    void EndPress(const Touch& t, bool canceled);
    void DropVanishedPresses();
    Press* FindPress(std::int64_t fingerId);

    Engine& engine_;
    glm::vec2 screen_{720.0f, 1280.0f};
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t nextCanvasOrder_ = 1;
    std::vector<Press> presses_;
};

}  // namespace engine
