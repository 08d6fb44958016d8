// The guide's panels read on a phone upright and on its side: each lies whole on the
// screen, its texts fit their boxes at a size one can read, and it leaves in view what
// it talks about: the button its step waits for, the run's numbers at the top and the
// open upgrade panel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiSystem.h"
#include "tests/game/tutorials/PanelTestSupport.h"
#include "tests/game/tutorials/TutorialTestSupport.h"

namespace {

using engine::UiRect;
using paneltest::Inside;
using paneltest::Overlap;
using tutorialtest::State;
using tutorialtest::TutorialTest;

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

        EXPECT_EQ(paneltest::CheckPanelTexts(*Named(PanelName(index)), panel), 2u)
            << "a title and a text";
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
