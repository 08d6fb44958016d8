// The guide's panels read on a phone upright and on its side: each lies whole on the
// screen, its texts fit their boxes at a size one can read, and it leaves in view what
// it talks about: the button its step waits for, the run's numbers at the top and the
// open upgrade panel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/tutorials/TutorialTestSupport.h"

namespace {

using engine::UiRect;
using tutorialtest::State;
using tutorialtest::TutorialTest;

constexpr float kSmallestText = 16.0f;  // pixels

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

class TutorialPanelsTest : public TutorialTest {
protected:
    UiRect RectOf(const std::string& name) {
        return Named(name)->GetComponent<engine::Widget>()->ScreenRect();
    }

    // The panel `index` as its step shows it, at the given screen size.
    void CheckPanel(int index, glm::vec2 screen) {
        SCOPED_TRACE(testing::Message() << "panel " << index << " at " << screen.x << "x"
                                        << screen.y << " (" << CurrentName() << ")");
        const UiRect panel = RectOf(PanelName(index));
        EXPECT_TRUE(Inside(panel, {{0, 0}, screen}));
        if (const engine::Button* button = Tutorial().StepButton()) {
            EXPECT_FALSE(Overlap(panel, button->ScreenRect())) << button->GetObject().Name();
        }
        EXPECT_FALSE(Overlap(panel, RectOf("HudPanel")));
        if (Shown("UpgradePanel")) {
            EXPECT_FALSE(Overlap(panel, RectOf("UpgradePanel")));
        }
        for (const char* page : {"OffensivePageButton", "DefensivePageButton", "IncomePageButton"})
            EXPECT_FALSE(Overlap(panel, RectOf(page))) << page;

        std::vector<engine::Text*> texts;
        Named(PanelName(index))->GetComponentsInChildren<engine::Text>(texts);
        ASSERT_EQ(texts.size(), 2u) << "a title and a text";
        for (const engine::Text* text : texts) {
            std::vector<engine::UiDraw> draws;
            text->AppendDraws(draws);
            ASSERT_EQ(draws.size(), 1u);
            const engine::UiTextDraw& d = draws[0].text;
            SCOPED_TRACE(d.text);
            EXPECT_GE(d.fontSize, kSmallestText);
            const glm::vec2 box = d.max - d.min;
            const glm::vec2 laid =
                engine::TextLayout::Measure(d.text, d.fontSize, d.bold, d.wrap ? box.x : 0.0f);
            EXPECT_LE(laid.x, box.x + 0.5f);
            EXPECT_LE(laid.y, box.y + 0.5f);
            EXPECT_TRUE(Inside({d.min, d.max}, panel));
        }
    }
};

TEST_F(TutorialPanelsTest, EachPanelReadsAndLeavesItsButtonInViewUprightAndOnItsSide) {
    const glm::vec2 screens[] = {{720, 1280}, {1280, 720}, {1080, 2400}, {2400, 1080}};
    StartRun();
    auto* ui = E().GetService<engine::UiSystem>();
    std::vector<int> seen;
    while (Current() != State::Empty && seen.size() < 12) {
        Step();  // the step shows its panel in its first frame
        const int shown = ShownPanel();
        if (shown >= 0) {
            Step(kPopFrames);  // the upgrade panel a step opened stands in its place
            seen.push_back(shown);
            for (const glm::vec2 screen : screens) {
                ui->SetScreenSize(screen);
                CheckPanel(shown, screen);
            }
            ui->SetScreenSize({720, 1280});
        }
        Advance();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
