#include "game/screens/TapMark.h"

#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widget.h"
#include "game/core/Helpers.h"

namespace quadrant {

// The tap the turn listens to: the first touch, begun this frame, not over a control.
void TapMark::OnUpdate() {
    const engine::Input& input = GetEngine().GetInput();
    if (input.TouchCount() == 0 || input.GetTouch(0).phase != engine::TouchPhase::Began)
        return;
    if (Helpers::IsOverUI())
        return;
    Show(input.GetTouch(0).position);
}

// The ring grows from half its size and fades out on game time, as its removal counts.
engine::Object* TapMark::Show(glm::vec2 pixel) {
    if (!_canvas || !_markTemplate)
        return nullptr;
    const auto* canvas = _canvas->GetComponent<engine::Canvas>();
    engine::Object& mark = GetEngine().Instantiate(_markTemplate);
    mark.SetParent(_canvas.Get(), false);
    auto* widget = mark.GetComponent<engine::Widget>();
    if (!widget || !canvas)
        return &mark;
    widget->anchorMin = widget->anchorMax = glm::vec2(0.0f);
    widget->pivot = glm::vec2(0.5f);
    widget->anchoredPosition = pixel / canvas->Scale();
    widget->scale = glm::vec2(0.5f);
    engine::AnimateWidget(*widget, kSeconds, [](engine::Widget& w, float t) {
        w.scale = glm::vec2(0.5f + 0.7f * t);
        w.alpha = 1.0f - t * t;
    }).SetUnscaled(false);
    return &mark;
}

}  // namespace quadrant
