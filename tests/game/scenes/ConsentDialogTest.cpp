// The terms dialog reads on every screen shape a phone has, upright and on its side:
// the panel lies whole on the screen, every text fits its box at a size one can read,
// and the controls are big enough for a finger.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Loader.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace engine;
using namespace quadrant;

constexpr float kSmallestText = 16.0f;     // pixels
constexpr float kSmallestControl = 44.0f;  // pixels, the shorter side of a button

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

TEST(ConsentDialogLayout, ReadsOnPortraitAndLandscapePhoneScreens) {
    for (const glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(540, 960),
                                   glm::vec2(1080, 2400), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Loader::Reset();
        Engine e(EngineOptions{.logToConsole = false});
        UiSystem::Install(e).SetScreenSize(screen);
        SetupGame(e);
        e.Scenes().LoadNow(0);
        e.Step(1.0f / 60.0f);

        Object* panel = e.Find("PolicyDialog");
        ASSERT_NE(panel, nullptr);
        const UiRect whole{{0, 0}, screen};
        EXPECT_TRUE(Inside(panel->GetComponent<Widget>()->VisualRect(), whole));

        std::vector<Text*> texts;
        panel->GetComponentsInChildren<Text>(texts);
        ASSERT_GE(texts.size(), 4u) << "title, terms and the two captions";
        for (const Text* text : texts) {
            std::vector<UiDraw> draws;
            text->AppendDraws(draws);
            ASSERT_EQ(draws.size(), 1u);
            const UiTextDraw& d = draws[0].text;
            SCOPED_TRACE(d.text);
            EXPECT_GE(d.fontSize, kSmallestText);
            const glm::vec2 box = d.max - d.min;
            const glm::vec2 laid =
                TextLayout::Measure(d.text, d.fontSize, d.bold, d.wrap ? box.x : 0.0f);
            EXPECT_LE(laid.x, box.x + 0.5f);
            EXPECT_LE(laid.y, box.y + 0.5f);
            EXPECT_TRUE(Inside({d.min, d.max}, panel->GetComponent<Widget>()->VisualRect()));
        }

        std::vector<Button*> buttons;
        panel->GetComponentsInChildren<Button>(buttons);
        ASSERT_EQ(buttons.size(), 2u);
        for (const Button* b : buttons) {
            const glm::vec2 size = b->VisualRect().Size();
            EXPECT_GE(std::min(size.x, size.y), kSmallestControl) << b->GetObject().Name();
        }
    }
    Loader::Reset();
}

}  // namespace
