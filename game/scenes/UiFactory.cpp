/*
 * Small builders for the game's widgets, stacked on one another: MakeChild creates the object, the
 * Make functions add and style a component, and Picture, Icon and Label also place it. Each
 * returns a reference to what it made, so the caller can go on adjusting it. Panels, plain labels,
 * buttons and bars come back without a position, which the caller has to give.
 */
#include "game/scenes/UiFactory.h"

#include "engine/ui/ColorContrast.h"

namespace quadrant::ui {

// Compares the contrast of the light and the dark text colour against the fill and returns the
// stronger; a tie goes to Palette::Text. The fill's alpha is dropped, so a translucent fill is
// judged as if it were opaque.
glm::vec4 TextOn(glm::vec4 fill) {
    const glm::vec3 back(fill);
    return engine::ContrastRatio(glm::vec3(Palette::Text), back) >=
                   engine::ContrastRatio(glm::vec3(Palette::Ink), back)
               ? Palette::Text
               : Palette::Ink;
}

// Created without a parent, as a root object. A reference resolution other than the default is for
// the caller to set afterwards.
engine::Object& MakeCanvas(engine::Engine& e, const std::string& name, int sortOrder) {
    engine::Object& o = e.CreateObject(name);
    o.AddComponent<engine::Canvas>(sortOrder);
    return o;
}

engine::Object& MakeChild(engine::Object& parent, const std::string& name) {
    return parent.GetEngine().CreateObject(name, &parent);
}

engine::Image& MakePanel(engine::Object& parent, const std::string& name, glm::vec4 color,
                         float cornerRadius) {
    auto& img = MakeChild(parent, name).AddComponent<engine::Image>(color);
    img.cornerRadius = cornerRadius;
    img.raycastTarget = true;  // a panel keeps taps off the field behind it
    return img;
}

engine::Text& MakeLabel(engine::Object& parent, const std::string& name, const std::string& text,
                        float fontSize, glm::vec4 color, bool bold) {
    auto& t = MakeChild(parent, name).AddComponent<engine::Text>(text);
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

// The caption is a child named after the button, so "AddSlotButton" gets "AddSlotButtonText". Its
// colour is chosen from the fill once, here; changing the button's colour later does not update
// it.
engine::Button& MakeButton(engine::Object& parent, const std::string& name,
                           const std::string& caption, glm::vec4 color, float fontSize) {
    engine::Object& o = MakeChild(parent, name);
    auto& b = o.AddComponent<engine::Button>();
    b.color = color;
    b.cornerRadius = 22.0f;
    b.raycastTarget = true;
    auto& label = MakeLabel(o, name + "Text", caption, fontSize, TextOn(color), true);
    label.Stretch();
    return b;
}

// The slider itself draws the background, and a stretched child named with the suffix "Fill" draws
// the filled part. No value is set here.
engine::Slider& MakeBar(engine::Object& parent, const std::string& name, glm::vec4 fillColor,
                        glm::vec4 backColor) {
    engine::Object& o = MakeChild(parent, name);
    auto& s = o.AddComponent<engine::Slider>();
    s.color = backColor;
    s.cornerRadius = 12.0f;
    auto& fill = MakeChild(o, name + "Fill").AddComponent<engine::Image>(fillColor);
    fill.cornerRadius = 12.0f;
    fill.Stretch();
    // Without this link the slider would not know which image to drive.
    s.SetFill(&fill);
    return s;
}

engine::Image& Picture(engine::Object& parent, const std::string& name, int icon, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 tint) {
    auto& image = MakeChild(parent, name).AddComponent<engine::Image>(tint);
    image.icon = icon;
    image.preserveAspect = true;
    image.Place(anchor, position, size);
    return image;
}

// Picture with a GameIcon turned into its index and a square box: size 40 becomes {40, 40}.
engine::Image& Icon(engine::Object& parent, const std::string& name, GameIcon icon,
                    glm::vec2 anchor, glm::vec2 position, float size, glm::vec4 tint) {
    return Picture(parent, name, IconIndex(icon), anchor, position, {size, size}, tint);
}

// MakeLabel with the placement and alignment included, for text that needs its own box instead of
// stretching over its parent.
engine::Text& Label(engine::Object& parent, const std::string& name, const std::string& text,
                    float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, bool bold, engine::TextAlign align) {
    engine::Text& label = MakeLabel(parent, name, text, fontSize, color, bold);
    label.Place(anchor, position, size);
    label.align = align;
    return label;
}

}  // namespace quadrant::ui
