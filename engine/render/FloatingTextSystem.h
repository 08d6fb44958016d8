#pragma once
// Texts shown at a world position for a moment: damage numbers, reward captions. Each
// entry rises by `rise` world units over its duration with an easing out, keeps its
// colour for the first half and fades to transparent over the second. Entries follow
// the scaled frame time, so they pause with the game. Texts of a stacking style that
// would land on another text still on screen (rewards of kills close together, or on
// the killing blow's number) are put a line above it instead, so each stays readable.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct FloatingTextStyle {
    glm::vec4 color{1.0f};
    float fontSize = 28.0f;  // pixels
    float duration = 1.0f;   // seconds of game time
    float rise = 1.0f;       // world units upward over the duration
    bool bold = true;
    // World units between stacked lines; 0 lets the text overlap others.
    float stackSpacing = 0.0f;
};

class FloatingTextSystem final : public Service {
public:
    // The engine's floating texts, made on the first call; they advance once a frame
    // after the late updates.
    static FloatingTextSystem& Install(Engine& engine);
    static FloatingTextSystem* Find(Engine& engine) {
        return engine.GetService<FloatingTextSystem>();
    }

    void Show(std::string text, const glm::vec3& worldPosition, const glm::vec4& color,
              float fontSize, float duration, float rise);
    void Show(std::string text, const glm::vec3& worldPosition, const FloatingTextStyle& style);

    // Ages every entry by `dt` seconds and drops those past their duration.
    void Advance(float dt);
    void CollectDraws(std::vector<WorldTextDraw>& out) const;
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // Where a text of `style` asked for at `worldPosition` would be shown now.
    glm::vec3 StackedPosition(const glm::vec3& worldPosition, const FloatingTextStyle& style) const;

private:
    struct Entry {
        std::string text;
        glm::vec3 origin{0.0f};
        FloatingTextStyle style;
        float age = 0.0f;
    };
    static glm::vec3 DrawnPosition(const Entry& e);
    std::vector<Entry> entries_;
};

}  // namespace engine
