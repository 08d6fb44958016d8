#pragma once
// A text label laid out in its rectangle by the renderer: one line, or wrapped.
// "<sprite=N>" tags in the text pass through and are drawn as registered icon N, or,
// for a label with a sprite set of its own, as the set's N-th icon.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    void SetText(std::string text);
    const std::string& GetText() const { return text_; }

    // The label's own sprite set: tag N draws icon icons[N] (a tag past the end of the
    // list draws registered icon N). Empty, the default: tag N draws icon N.
    void SetSpriteSet(std::vector<int> icons);
    const std::vector<int>& SpriteSet() const { return spriteSet_; }
    // The text as it is drawn, with the sprite set applied to its tags.
    const std::string& DrawnText() const { return spriteSet_.empty() ? text_ : drawn_; }

    float fontSize = 32.0f;  // canvas units
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = false;

protected:
    void Draw(const WidgetState& state, std::vector<UiDraw>& out) const override;

private:
    void MapSprites();

    std::string text_;
    std::vector<int> spriteSet_;
    std::string drawn_;  // text_ with the sprite set applied, when there is one
};

}  // namespace engine
