// The run's camera frames the whole arena: every shape of the board, its columns and
// gates, and the tower with its turrets and glyphs projects inside the part of the
// screen that is free, in portrait and in landscape, with the upgrade panel closed and
// open, at the smallest and the largest attack distance a run can reach. The panel
// covers the lower 40% of the screen and the top bars the upper 20%.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/UpgradeFamily.h"
#include "game/screens/CameraContoller.h"
#include "tests/game/arena/ArenaTestSupport.h"

namespace {

using namespace quadrant;
using arenatest::ArenaRun;

constexpr float kBarsBottom = 0.2f;  // of the screen's height
constexpr float kPanelTop = 0.6f;

struct Screen {
    const char* name;
    glm::vec2 size;
};
constexpr Screen kPortrait{"portrait", {720.0f, 1280.0f}};
constexpr Screen kLandscape{"landscape", {1280.0f, 720.0f}};

class ArenaFramingTest : public ArenaRun {
protected:
    CameraContoller& Rig() {
        engine::Object* o = E().Find("CameraContoller");
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<CameraContoller>();
    }
    const engine::Camera& Camera() { return *engine::Camera::Main(E()); }

    // The corners of the box of every shape drawn for the arena and the tower (the
    // enemies are cleared first; bursts and tracers come and go).
    std::vector<glm::vec3> ArenaCorners() {
        std::vector<glm::vec3> corners;
        E().ForEachObject([&](engine::Object& o) {
            const auto* r = o.GetComponent<engine::MeshRenderer>();
            if (!r || !r->visible || !o.ActiveInHierarchy() || o.GetComponentInParent<Enemy>())
                return;
            const glm::mat4 m = o.GetTransform().LocalToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 unit(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                     i & 4 ? 0.5f : -0.5f);
                corners.push_back(glm::vec3(m * glm::vec4(unit, 1.0f)));
            }
        });
        return corners;
    }

    // The free part of the screen: below the bars, above the panel when it is open.
    void ExpectInside(const Screen& screen, bool panelOpen, const std::string& what) {
        const float top = kBarsBottom * screen.size.y;
        const float bottom = (panelOpen ? kPanelTop : 1.0f) * screen.size.y;
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (const glm::vec3& p : ArenaCorners()) {
            const glm::vec3 s = Camera().WorldToScreenPoint(p, screen.size);
            ASSERT_GT(s.z, 0.0f) << what;
            low = glm::min(low, glm::vec2(s));
            high = glm::max(high, glm::vec2(s));
        }
        EXPECT_GE(low.x, 0.0f) << what;
        EXPECT_LE(high.x, screen.size.x) << what;
        EXPECT_GE(low.y, top) << what;
        EXPECT_LE(high.y, bottom) << what;
    }
};

TEST_F(ArenaFramingTest, TheWholeArenaStaysInViewAtEveryReachableAttackDistance) {
    struct Case {
        int permanentLevel;
        bool upgradeClicked;  // the camera then takes the in-run distance one level up
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{kMaxUpgradeLevel, false},
                         Case{kMaxUpgradeLevel, true}}) {
        TearDown();  // one run per case
        permanent = [&c](GameData& d) { d.AttackDistanceLevel = c.permanentLevel; };
        Start();
        FreezeWaves();
        if (c.upgradeClicked)
            Rig().UpdateCamPosition();
        for (const bool open : {true, false}) {
            if (open) {
                Rig().OnShowInGameUI();
            } else {
                Rig().OnHideInGameUI();
            }
            Run(0.3f);
            for (const Screen& screen : {kPortrait, kLandscape}) {
                ExpectInside(screen, open,
                             "level " + std::to_string(c.permanentLevel) +
                                 (c.upgradeClicked ? " + click, " : ", ") + screen.name +
                                 (open ? ", panel open" : ", panel closed"));
            }
        }
    }
}

// At the start of a run the board fills a portrait screen's width and every turret is
// drawn large enough to tell on a phone.
TEST_F(ArenaFramingTest, ThePortraitStartFramesTheBoardWideAndTheTurretsLarge) {
    Start();
    FreezeWaves();
    Run(0.3f);
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (int i = 0; i < 4; ++i) {
        const engine::Object* pylon = E().Find("Pylon" + std::to_string(i));
        ASSERT_NE(pylon, nullptr);
        const glm::vec3 s =
            Camera().WorldToScreenPoint(pylon->GetTransform().Position(), kPortrait.size);
        low = glm::min(low, glm::vec2(s));
        high = glm::max(high, glm::vec2(s));
    }
    EXPECT_GT(high.x - low.x, 0.85f * kPortrait.size.x);
    for (int mount = 0; mount < 4; ++mount) {
        const Player& turret = Turret(static_cast<Direction>(mount));
        const engine::Object* base = turret.GetObject().FindChild("Base");
        ASSERT_NE(base, nullptr);
        const engine::Transform& t = base->GetTransform();
        const glm::vec3 centre = t.Position();
        const float radius = 0.5f * t.LossyScale().x;
        const glm::vec3 side = glm::vec3(Camera().GetTransform().Right()) * radius;
        const float width = Camera().WorldToScreenPoint(centre + side, kPortrait.size).x -
                            Camera().WorldToScreenPoint(centre - side, kPortrait.size).x;
        EXPECT_GT(width, 20.0f) << "turret on mount " << mount;
    }
}

}  // namespace
