#pragma once
// A text label laid out in its rectangle by the renderer: one line, or wrapped.
// "<sprite=N>" tags in the text pass through and are drawn as registered icon N.
#include <glm/glm.hpp>

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& GetText() const { return text_; }

    float fontSize = 32.0f;  // canvas units
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = false;

protected:
    void Draw(const WidgetState& state, std::vector<UiDraw>& out) const override;

private:
    std::string text_;
};

}  // namespace engine
