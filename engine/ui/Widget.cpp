/*
 * Works out a widget's rectangle and visual effects on demand from its own fields and its
 * ancestors' state. ParentState climbs to the nearest widget or canvas, Compose applies this
 * widget's values on top, and the rectangle and visibility queries read the result. Nothing is
 * cached here, so each query walks the tree again.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Widget& Widget::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

Widget& Widget::Stretch(float left, float top, float right, float bottom) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    const glm::vec2 insets(left + right, top + bottom);
    // Insets of 10 left and 30 right in a 200-wide parent give a width of 160. The current pivot
    // goes into the position below, so a pivot changed afterwards shifts the rectangle.
    sizeDelta = -insets;
    // The rectangle's top-left corner lands on the parent's, moved in by the insets.
    anchoredPosition = glm::vec2(left, top) - pivot * insets;
    return *this;
}

Widget& Widget::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return *this;
}

UiRect Widget::LayoutIn(const UiRect& parent) const {
    const glm::vec2 size = parent.Size();
    const glm::vec2 a0 = parent.min + anchorMin * size;
    const glm::vec2 a1 = parent.min + anchorMax * size;
    const glm::vec2 own = (a1 - a0) + sizeDelta;
    // With anchors and pivot at 1, position -20 and size 80 in a 720-wide parent, min is 720 - 20
    // - 80 = 620.
    const glm::vec2 min = glm::mix(a0, a1, pivot) + anchoredPosition - pivot * own;
    return UiRect{min, min + own};
}

WidgetState Widget::Compose(const WidgetState& parent, const Widget& w) {
    WidgetState s = parent;
    s.layout = w.LayoutIn(parent.layout);
    // Scale about the pivot point, then offset; then the parent's own effects.
    const glm::vec2 pivotPoint = s.layout.min + w.pivot * s.layout.Size();
    // A pivot at x = 100 with scale 0.5 adds a shift of 50, so 0.5 * 100 + 50 leaves it at 100.
    s.shift = parent.gain * (pivotPoint * (1.0f - w.scale) + w.offset) + parent.shift;
    s.gain = parent.gain * w.scale;
    s.alpha = parent.alpha * w.alpha;
    s.tint = parent.tint * w.StateTint();
    s.grey = parent.grey || w.StateGrey();
    s.shown = parent.shown && w.visible && s.alpha > 0.0f;
    return s;
}

WidgetState Widget::ParentState() const {
    if (const Canvas* own = GetObject().GetComponent<Canvas>())
        return own->RootState();
    for (const Object* o = GetObject().Parent(); o; o = o->Parent()) {
        // The widget is tested before the canvas, so an ancestor object carrying both passes on
        // its widget's state.
        if (const Widget* w = o->GetComponent<Widget>())
            return w->Resolve();
        if (const Canvas* c = o->GetComponent<Canvas>())
            return c->RootState();
    }
    // Outside every canvas: laid out against the screen at one pixel per unit, but
    // neither drawn nor hit.
    WidgetState orphan;
    orphan.layout = UiRect{glm::vec2(0.0f), UiSystem::ScreenSizeOf(GetEngine())};
    orphan.onCanvas = false;
    orphan.shown = false;
    return orphan;
}

WidgetState Widget::Resolve() const {
    return Compose(ParentState(), *this);
}

UiRect Widget::CanvasRect() const {
    return Resolve().layout;
}

UiRect Widget::ScreenRect() const {
    const WidgetState s = Resolve();
    return UiRect{s.layout.min * s.pixelsPerUnit, s.layout.max * s.pixelsPerUnit};
}

UiRect Widget::VisualRect() const {
    return Resolve().Visual();
}

bool Widget::IsShown() const {
    if (!IsActiveAndEnabled())
        return false;
    const WidgetState s = Resolve();
    return s.shown && s.onCanvas;
}

Canvas* Widget::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

glm::vec4 Widget::FinalColor(const WidgetState& state, glm::vec4 color) {
    if (state.grey) {
        const float luma = glm::dot(glm::vec3(color), glm::vec3(0.299f, 0.587f, 0.114f));
        // Grey comes before the tint, so a tint still colours a greyed element. Pure red becomes
        // 0.299 in each channel.
        color = glm::vec4(glm::vec3(luma), color.w);
    }
    color *= state.tint;
    color.w *= state.alpha;
    return color;
}

}  // namespace engine
