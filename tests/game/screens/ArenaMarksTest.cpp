// The arena's marks over the 3D view: a brief ring where a tap on the field landed, and
// a banner when a boss arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ColorContrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BossBanner.h"
#include "game/screens/TapMark.h"
#include "tests/game/arena/ArenaTestSupport.h"

namespace {

using namespace quadrant;
using arenatest::ArenaRun;

class ArenaMarksTest : public ArenaRun {
protected:
    // The marks on the arena's canvas now, by object name.
    std::vector<engine::Object*> Marks(const std::string& name) {
        std::vector<engine::Object*> found;
        const engine::Object* canvas = E().Find("ArenaCanvas");
        EXPECT_NE(canvas, nullptr);
        if (!canvas)
            return found;
        for (engine::Transform* child : canvas->GetTransform().Children()) {
            engine::Object& o = child->GetObject();
            if (o.Name() == name && !o.IsDestroyRequested())
                found.push_back(&o);
        }
        return found;
    }
};

TEST_F(ArenaMarksTest, ATapOnTheFieldLeavesABriefRingWhereItLanded) {
    Start();
    const glm::vec2 field(200.0f, 980.0f);
    Tap(field);
    std::vector<engine::Object*> rings = Marks("TapMark");
    ASSERT_EQ(rings.size(), 1u);
    const auto* image = rings[0]->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget) << "the ring never takes the next tap";
    EXPECT_LT(glm::distance(image->VisualRect().Center(), field), 1.0f);
    Step(3);
    EXPECT_LT(image->alpha, 1.0f) << "fading";
    Run(TapMark::kSeconds + 0.05f);
    EXPECT_TRUE(Marks("TapMark").empty()) << "gone after its moment";

    // A tap on a control is the control's: no ring.
    Tap(CentreOf("MainMenuButton"));
    EXPECT_TRUE(Marks("TapMark").empty());
}

TEST_F(ArenaMarksTest, ABossArrivalIsAnnouncedOncePerBoss) {
    permanent = [](GameData& d) { d.HealthLevel = 2000; };
    Start();
    EXPECT_TRUE(Marks("BossBanner").empty());
    Spawner().AllEnemyClear(false, 5);  // wave 5, a boss wave, starts on the next frame
    Step();
    ASSERT_TRUE(Spawner().IsBOSSpawned);
    Step();
    std::vector<engine::Object*> banners = Marks("BossBanner");
    ASSERT_EQ(banners.size(), 1u);
    const auto* text = banners[0]->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), BossBanner::kText);
    const auto* panel = banners[0]->GetComponent<engine::Image>();
    EXPECT_FALSE(panel->raycastTarget) << "taps still turn the tower through it";
    EXPECT_GE(engine::ContrastRatio(glm::vec3(text->color), glm::vec3(panel->color)), 4.5f);
    Run(BossBanner::kSeconds + 0.05f);
    EXPECT_TRUE(Marks("BossBanner").empty());

    // While that boss lives, a boss wave that is refused brings no banner; the next boss
    // after it died does.
    Step(120);
    EXPECT_TRUE(Marks("BossBanner").empty());
    Spawner().IsBOSSpawned = false;
    Step();
    Spawner().IsBOSSpawned = true;
    Step();
    EXPECT_EQ(Marks("BossBanner").size(), 1u);
}

}  // namespace
