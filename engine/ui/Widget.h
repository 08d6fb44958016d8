#pragma once
// The base of every user-interface element: a rectangle laid out against its parent's
// rectangle with anchors, plus visual effects (scale, offset, alpha) that animations
// drive without disturbing the layout.
//
// Layout is in canvas units with the origin at the top-left corner and y growing
// downwards, like the screen. Anchors and pivot are fractions of a rectangle: (0, 0)
// is its top-left corner and (1, 1) its bottom-right one.
//   - The anchors pick a point or box inside the parent rectangle (anchorMin is the
//     top-left anchor, anchorMax the bottom-right one).
//   - sizeDelta is added to the anchor box's size (so with both anchors on one point it
//     is simply the size).
//   - The pivot point of the widget sits at the pivot-weighted anchor point, moved by
//     anchoredPosition (positive y moves down).
// The parent rectangle is that of the nearest ancestor object with a widget, or the
// canvas's whole screen; objects without a widget in between are passed through.
// One widget per object is the norm: with several, the first lays out the children.
//
// Visual effects apply to the widget and everything below it: `scale` about the
// widget's pivot point, then `offset`; `alpha` multiplies down the tree. Drawing and
// hit tests use the visual rectangle, so what the player sees is what they can touch.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerData.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetState.h"

namespace engine {

class Canvas;
class UiSystem;

class Widget : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Whether the hit test (and so the pointer) sees this widget. Plain images and
    // labels default to off so decoration never swallows taps meant for the field;
    // controls turn it on, and panels that must block the field should too.
    bool raycastTarget = false;
    // A hidden widget is neither drawn nor hit, and neither are its children; unlike
    // switching the object off, its components keep running.
    bool visible = true;
    float alpha = 1.0f;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};  // canvas units

    // Both anchors and the pivot at `anchor`, placed `position` away from it with
    // `size`: Place(UiAnchor::TopRight, {-20, 20}, {80, 80}) sits 20 units in from
    // the top-right corner.
    Widget& Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Fills the parent rectangle less the given insets.
    Widget& Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
    Widget& SetAnchors(glm::vec2 min, glm::vec2 max);

    // This widget's rectangle inside `parent` (both in canvas units).
    UiRect LayoutIn(const UiRect& parent) const;
    // The layout rectangle in canvas units and in pixels, before visual effects.
    UiRect CanvasRect() const;
    UiRect ScreenRect() const;
    // The rectangle as drawn and hit, in pixels.
    UiRect VisualRect() const;
    // Active, enabled, on a canvas, and neither it nor an ancestor hidden or transparent.
    bool IsShown() const;

    // This widget's state, resolved through its ancestors up to its canvas.
    WidgetState Resolve() const;
    // The state of `w` inside a parent whose state is `parent`.
    static WidgetState Compose(const WidgetState& parent, const Widget& w);

    Canvas* GetCanvas() const;

    // Appends what this widget draws (nothing for a plain container).
    void AppendDraws(std::vector<UiDraw>& out) const { Draw(Resolve(), out); }

    // Whether this widget takes presses itself (a control); a press on a plain element
    // goes to the nearest control above it, or is absorbed by the element.
    virtual bool HandlesPointer() const { return false; }

protected:
    friend class UiSystem;

    virtual void Draw(const WidgetState& /*state*/, std::vector<UiDraw>& /*out*/) const {}
    // The widget's own tint and grey look (a pressed or disabled control), which its
    // children share.
    virtual glm::vec4 StateTint() const { return glm::vec4(1.0f); }
    virtual bool StateGrey() const { return false; }

    // Pointer hooks, called by the routing for the control that took a press: down
    // once, drag while it moves, then on release click (only when released over the
    // control) followed by up.
    virtual void OnPointerDown(const PointerData& /*data*/) {}
    virtual void OnPointerDrag(const PointerData& /*data*/) {}
    virtual void OnPointerClick(const PointerData& /*data*/) {}
    virtual void OnPointerUp(const PointerData& /*data*/) {}

    // `color` with the state's grey, tint and alpha applied.
    static glm::vec4 FinalColor(const WidgetState& state, glm::vec4 color);

private:
    WidgetState ParentState() const;
};

}  // namespace engine
