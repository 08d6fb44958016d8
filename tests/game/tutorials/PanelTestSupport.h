#pragma once
// Checks shared by the tests of the two guides' instruction panels: rectangles that
// overlap or lie inside one another, and the texts of a panel laid out whole, at a
// readable size, inside the panel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace paneltest {

inline constexpr float kSmallestText = 16.0f;  // pixels

inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Half a pixel of slack for the rounding of anchored layouts.
inline bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

// Every text of `panel`: at least kSmallestText, laid out within its box, its box
// within `rect` (the panel's screen rectangle). Returns how many texts it checked.
inline std::size_t CheckPanelTexts(engine::Object& panel, const engine::UiRect& rect) {
    std::vector<engine::Text*> texts;
    panel.GetComponentsInChildren<engine::Text>(texts);
    for (const engine::Text* text : texts) {
        std::vector<engine::UiDraw> draws;
        text->AppendDraws(draws);
        EXPECT_EQ(draws.size(), 1u);
        if (draws.size() != 1u)
            continue;
        const engine::UiTextDraw& d = draws[0].text;
        SCOPED_TRACE(d.text);
        EXPECT_GE(d.fontSize, kSmallestText);
        const glm::vec2 box = d.max - d.min;
        const glm::vec2 laid =
            engine::TextLayout::Measure(d.text, d.fontSize, d.bold, d.wrap ? box.x : 0.0f);
        EXPECT_LE(laid.x, box.x + 0.5f);
        EXPECT_LE(laid.y, box.y + 0.5f);
        EXPECT_TRUE(Inside({d.min, d.max}, rect));
    }
    return texts.size();
}

}  // namespace paneltest
