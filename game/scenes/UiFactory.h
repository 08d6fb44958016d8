#pragma once
// The game's look for user-interface pieces: one place that says how a panel, a
// label or a button of this game is built, so every screen matches.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnchor.h"
#include "game/screens/GameIcons.h"

namespace quadrant::ui {

struct Palette {
    static inline const glm::vec4 Panel{0.08f, 0.10f, 0.16f, 0.92f};
    static inline const glm::vec4 PanelLight{0.16f, 0.19f, 0.28f, 1.0f};
    static inline const glm::vec4 Accent{0.20f, 0.78f, 1.0f, 1.0f};
    static inline const glm::vec4 Gold{1.0f, 0.80f, 0.25f, 1.0f};
    static inline const glm::vec4 Text{0.95f, 0.97f, 1.0f, 1.0f};
    // Text on bright, neon fills (the green PLAY button): the night-blue of the panels.
    static inline const glm::vec4 Ink{0.03f, 0.05f, 0.10f, 1.0f};
    static inline const glm::vec4 Muted{0.62f, 0.68f, 0.80f, 1.0f};
    static inline const glm::vec4 Danger{1.0f, 0.32f, 0.36f, 1.0f};
    static inline const glm::vec4 Good{0.35f, 0.92f, 0.50f, 1.0f};
};

// The text colour that reads best on `fill`: light Text on dark fills, dark Ink on
// bright ones.
glm::vec4 TextOn(glm::vec4 fill);

engine::Object& MakeCanvas(engine::Engine& e, const std::string& name, int sortOrder = 0);
engine::Object& MakeChild(engine::Object& parent, const std::string& name);
engine::Image& MakePanel(engine::Object& parent, const std::string& name, glm::vec4 color,
                         float cornerRadius = 18.0f);
engine::Text& MakeLabel(engine::Object& parent, const std::string& name, const std::string& text,
                        float fontSize, glm::vec4 color = Palette::Text, bool bold = false);
// A rounded button with a centred caption child named "<name>Text", in the text colour
// that reads best on the button's colour.
engine::Button& MakeButton(engine::Object& parent, const std::string& name,
                           const std::string& caption, glm::vec4 color = Palette::Accent,
                           float fontSize = 40.0f);
// A bar: background on the slider's own object and a fill image child.
engine::Slider& MakeBar(engine::Object& parent, const std::string& name, glm::vec4 fillColor,
                        glm::vec4 backColor = Palette::PanelLight);

// A picture of the icon set, kept to its shape, placed in its parent.
engine::Image& Picture(engine::Object& parent, const std::string& name, int icon, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 tint = glm::vec4(1.0f));
// One of the game's icons in a square of `size`.
engine::Image& Icon(engine::Object& parent, const std::string& name, GameIcon icon,
                    glm::vec2 anchor, glm::vec2 position, float size,
                    glm::vec4 tint = glm::vec4(1.0f));
// A label placed in its parent.
engine::Text& Label(engine::Object& parent, const std::string& name, const std::string& text,
                    float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center);

}  // namespace quadrant::ui
