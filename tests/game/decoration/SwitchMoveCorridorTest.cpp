// The corridor's two switches with a figure moved by hand into their trigger volumes,
// and the menu's looping stairway walking on its own, in a bare engine at a fixed step.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiSystem.h"
#include "game/decoration/SwitchMoveCorridor1.h"
#include "game/decoration/SwitchMoveCorridor2.h"
#include "game/scenes/Decoration.h"

using namespace quadrant;

namespace {

constexpr float kStep = 1.0f / 60.0f;

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Two switch volumes far apart in a half-scale space; the corridor starts elsewhere and
// the figure outside both.
class SwitchTest : public ::testing::Test {
protected:
    engine::Engine e{engine::EngineOptions{.seed = 1, .logToConsole = false}};
    engine::Object& space = e.CreateObject("Space");
    engine::Object& corridor = e.CreateObject("Corridor", &space);
    engine::Object& player = e.CreateObject("player", &space);
    engine::Object& stranger = e.CreateObject("visitor");
    engine::Object& s1 = e.CreateObject("Switch1", &space);
    engine::Object& s2 = e.CreateObject("Switch2", &space);
    SwitchMoveCorridor1* first = nullptr;
    SwitchMoveCorridor2* second = nullptr;
    engine::CapsuleCollider* capsule = nullptr;

    const glm::vec3 at1{0.0f, 0.0f, 0.0f};
    const glm::vec3 at2{300.0f, 0.0f, 0.0f};
    const glm::vec3 away{-300.0f, 0.0f, 0.0f};

    void SetUp() override {
        space.GetTransform().SetLocalScale(glm::vec3(0.5f));
        corridor.GetTransform().SetLocalPosition({5, 6, 7});
        capsule = &player.AddComponent<engine::CapsuleCollider>(1.0f, 4.0f);
        stranger.AddComponent<engine::SphereCollider>(1.0f);
        Place(player, away);
        Place(stranger, away);
        s1.GetTransform().SetLocalPosition(at1);
        s2.GetTransform().SetLocalPosition(at2);
        s1.AddComponent<engine::BoxCollider>(glm::vec3(10.0f)).isTrigger = true;
        s2.AddComponent<engine::BoxCollider>(glm::vec3(10.0f)).isTrigger = true;
        first = &s1.AddComponent<SwitchMoveCorridor1>();
        second = &s2.AddComponent<SwitchMoveCorridor2>();
        first->corridor = second->corridor = engine::Ref<engine::Object>(corridor);
        first->player = second->player = engine::Ref<engine::Object>(player);
        first->switch2 = engine::Ref<engine::Object>(s2);
        second->switch1 = engine::Ref<engine::Object>(s1);
        e.Step(kStep);
    }
    // Puts an object at a point of the space and lets the physics see it.
    void Place(engine::Object& o, const glm::vec3& local) {
        o.GetTransform().SetPosition(space.GetTransform().TransformPoint(local));
    }
    void Enter(engine::Object& o, const glm::vec3& local) {
        Place(o, away);
        e.Step(kStep);
        Place(o, local);
        e.Step(kStep);
    }
};

// Only the object named "player" fires a switch.
TEST_F(SwitchTest, AnyOtherObjectLeavesTheSwitchesAlone) {
    Enter(stranger, at1);
    Enter(stranger, at2);
    EXPECT_FALSE(first->isTriggered);
    EXPECT_FALSE(second->isTriggered);
    ExpectNear(corridor.GetTransform().LocalPosition(), {5, 6, 7});
    EXPECT_TRUE(s1.ActiveSelf());
    EXPECT_TRUE(s2.ActiveSelf());
}

// The first switch moves the corridor to its first place and turn and takes the figure
// on board; it then stays off until the second fires, which carries corridor and figure
// to the second place and turn, lets the figure go, and re-arms the first.
TEST_F(SwitchTest, AFiredSwitchWaitsForItsPartner) {
    Enter(player, at1);
    EXPECT_TRUE(first->isTriggered);
    EXPECT_FALSE(s1.ActiveSelf());
    EXPECT_TRUE(s2.ActiveSelf());
    EXPECT_FALSE(second->isTriggered);
    ExpectNear(corridor.GetTransform().LocalPosition(), SwitchMoveCorridor1::kCorridorPosition);
    ExpectNear(corridor.GetTransform().Forward(), {0, 0, 1});
    EXPECT_EQ(player.Parent(), &corridor);

    // Off until its partner fires: walking through it again changes nothing.
    corridor.GetTransform().SetLocalPosition({1, 2, 3});
    Enter(player, at1);
    ExpectNear(corridor.GetTransform().LocalPosition(), {1, 2, 3});

    // Switched back on by hand but not re-armed: still nothing.
    s1.SetActive(true);
    Enter(player, at1);
    ExpectNear(corridor.GetTransform().LocalPosition(), {1, 2, 3});
    s1.SetActive(false);
    corridor.GetTransform().SetLocalPosition(SwitchMoveCorridor1::kCorridorPosition);

    // The figure rides the corridor to the second place: its place on the corridor stays.
    const glm::vec3 onCorridor =
        corridor.GetTransform().InverseTransformPoint(space.GetTransform().TransformPoint(at2));
    Enter(player, at2);
    EXPECT_TRUE(second->isTriggered);
    EXPECT_FALSE(s2.ActiveSelf());
    EXPECT_TRUE(s1.ActiveSelf());
    EXPECT_FALSE(first->isTriggered);
    ExpectNear(corridor.GetTransform().LocalPosition(), SwitchMoveCorridor2::kCorridorPosition);
    ExpectNear(corridor.GetTransform().Forward(), {-1, 0, 0});  // turned -90 degrees
    EXPECT_EQ(player.Parent(), nullptr);
    EXPECT_TRUE(capsule->Enabled());
    ExpectNear(corridor.GetTransform().InverseTransformPoint(player.GetTransform().Position()),
               onCorridor);
    ExpectNear(player.GetTransform().LossyScale(), glm::vec3(0.5f));

    // Re-armed: the first fires again.
    Enter(player, at1);
    EXPECT_TRUE(first->isTriggered);
    EXPECT_EQ(player.Parent(), &corridor);
}

// The menu's stairway walks on its own: the figure passes the two switches in turn, and
// after many loops its feet are still on the stair, at the same place across it.
TEST(LoopingStairway, TheFigureLoopsThroughBothSwitchesForGood) {
    engine::Engine e{engine::EngineOptions{.seed = 1, .logToConsole = false}};
    engine::UiSystem::Install(e).SetScreenSize({720, 1280});
    BuildMenuDecoration(e);
    engine::Object& s1 = *e.Find("StairwaySwitch1");
    engine::Object& player = *e.Find("player");
    engine::Object& corridor = *e.Find("StairwayCorridor");
    int loops = 0;
    bool wasOn = true;
    glm::vec3 firstLoop{0.0f};
    for (int frame = 0; frame < 60 * 120; ++frame) {
        e.Step(kStep);
        const bool on = s1.ActiveSelf();
        if (on && !wasOn) {  // the second switch fired: one loop done
            ++loops;
            const glm::vec3 p =
                corridor.GetTransform().InverseTransformPoint(player.GetTransform().Position());
            if (loops == 1)
                firstLoop = p;
            else
                ExpectNear(p, firstLoop, 0.5f);
        }
        wasOn = on;
    }
    EXPECT_GE(loops, 10);
}

}  // namespace
