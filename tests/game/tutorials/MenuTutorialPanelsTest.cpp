// The menu visit's panels read on a phone upright and on its side: each lies whole on
// the screen, its texts fit their boxes at a size one can read, and it never covers
// the control its step points at (the two steps ended by a NEXT button carry it on
// the panel).
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Widget.h"
#include "tests/game/tutorials/MenuTutorialTestSupport.h"
#include "tests/game/tutorials/PanelTestSupport.h"

namespace {

using engine::UiRect;
using menututorialtest::kSteps;
using menututorialtest::MenuTutorialTest;
using paneltest::Inside;
using paneltest::Overlap;

class MenuTutorialPanelsTest : public MenuTutorialTest {
protected:
    UiRect RectOf(const std::string& name) {
        return Named(name)->GetComponent<engine::Widget>()->ScreenRect();
    }

    void CheckPanel(int index, const char* control, glm::vec2 screen) {
        SCOPED_TRACE(testing::Message() << "panel " << index << " at " << screen.x << "x"
                                        << screen.y << " (" << CurrentName() << ")");
        const UiRect panel = RectOf(PanelName(index));
        EXPECT_TRUE(Inside(panel, {{0, 0}, screen}));
        // A menu control stays clear of the panel; the panel's own NEXT button lies on it.
        if (Named(control)->Parent() == Named(PanelName(index)))
            EXPECT_TRUE(Inside(RectOf(control), panel)) << control;
        else
            EXPECT_FALSE(Overlap(panel, RectOf(control))) << control;
        EXPECT_TRUE(Inside(RectOf(control), {{0, 0}, screen})) << control;

        EXPECT_GE(paneltest::CheckPanelTexts(*Named(PanelName(index)), panel), 2u)
            << "a title and a text";
    }
};

TEST_F(MenuTutorialPanelsTest, EachPanelReadsAndLeavesItsControlInViewUprightAndOnItsSide) {
    const glm::vec2 screens[] = {{720, 1280}, {1280, 720}, {1080, 2400}, {2400, 1080}};
    SetPrefs(true, 0);
    OpenMenu();
    auto* ui = e.GetService<engine::UiSystem>();
    std::vector<int> seen;
    for (const auto& c : kSteps) {
        Run(kPopFrames);
        ASSERT_EQ(Current(), c.step) << "reached " << CurrentName();
        ASSERT_EQ(ShownPanel(), c.panel);
        seen.push_back(c.panel);
        for (const glm::vec2 screen : screens) {
            ui->SetScreenSize(screen);
            CheckPanel(c.panel, c.control, screen);
            // The step's control can be pressed there, the panel over it or not.
            EXPECT_TRUE(Pressable(c.control)) << c.control << " at " << screen.x;
        }
        ui->SetScreenSize({720, 1280});
        ASSERT_TRUE(Press(c.control));
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
