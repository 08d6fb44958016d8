// The physics world over live objects: ray casts through layers, triggers and
// transforms, and the trigger notices as objects move, turn, switch off and go away.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::kStep;
using physics_test::QuietOptions;
using physics_test::VecNear;

// Writes "target: enter other" / "target: exit other" into a shared journal.
class Journal : public Component {
public:
    explicit Journal(std::vector<std::string>& lines) : lines_(lines) {}
    std::function<void(Object& self, Object& other)> onEnter;

protected:
    void OnTriggerEnter(Object& other) override {
        lines_.push_back(GetObject().Name() + ": enter " + other.Name());
        if (onEnter) {
            onEnter(GetObject(), other);
        }
    }
    void OnTriggerExit(Object& other) override {
        lines_.push_back(GetObject().Name() + ": exit " + other.Name());
    }

private:
    std::vector<std::string>& lines_;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;

    Object& MakeObject(const std::string& name, const glm::vec3& at, int layer = 0,
                       Object* parent = nullptr) {
        Object& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(at);
        o.SetLayer(layer);
        o.AddComponent<Journal>(lines);
        return o;
    }
    Object& Trigger(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        Object& o = MakeObject(name, at);
        o.AddComponent<BoxCollider>(size).isTrigger = true;
        return o;
    }
    Object& Ball(const std::string& name, const glm::vec3& at, float radius = 0.5f) {
        Object& o = MakeObject(name, at);
        o.AddComponent<SphereCollider>(radius);
        return o;
    }
    static void Place(Object& o, const glm::vec3& at) { o.GetTransform().SetPosition(at); }

    // One frame, returning the notices it raised.
    Lines Frame() {
        lines.clear();
        engine.Step(kStep);
        return lines;
    }

    Engine engine{QuietOptions()};
    PhysicsWorld& world = PhysicsWorld::Install(engine);
    Lines lines;
};

// --- Ray casts ---------------------------------------------------------------------

struct RayCase {
    std::string name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    bool hitTriggers;
    std::string expected;  // empty: a miss
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
};

class RaycastScene : public PhysicsWorldTest {
protected:
    void SetUp() override {
        // Down +Z from the origin: a trigger gate, then a sphere, then a box on layer 2.
        MakeObject("near", {0, 0, 5}, 1).AddComponent<SphereCollider>(1.0f);
        MakeObject("far", {0, 0, 10}, 2).AddComponent<BoxCollider>(glm::vec3(2.0f));
        MakeObject("gate", {0, 0, 2}, 1).AddComponent<BoxCollider>().isTrigger = true;
        // A box on a child of a turned, scaled parent: world x in [25, 29], y and z in
        // [-1, 1].
        Object& pivot = MakeObject("pivot", {20, 0, 0});
        pivot.GetTransform().SetLocalEulerAngles({0, 90, 0});
        pivot.GetTransform().SetLocalScale(glm::vec3(2.0f));
        auto& arm =
            MakeObject("arm", {0, 0, 3}, 3, &pivot).AddComponent<BoxCollider>(glm::vec3(1, 1, 2));
        arm.center = {0, 0, 0.5f};
        // A sphere of radius 0.5 scaled (1, -3, 1): radius 1.5.
        Object& ball = MakeObject("ball", {0, 0, -10}, 1);
        ball.GetTransform().SetLocalScale({1, -3, 1});
        ball.AddComponent<SphereCollider>(0.5f);
        // A capsule along x stretched twice: cap centres at x = +-2.5, radius 0.5.
        Object& rod = MakeObject("rod", {0, 5, 0}, 1);
        rod.GetTransform().SetLocalScale({2, 1, 1});
        rod.AddComponent<CapsuleCollider>(0.5f, 3.0f, 0);
        // Shorter than its caps: a sphere of radius 1.
        MakeObject("stub", {0, -5, 0}, 1).AddComponent<CapsuleCollider>(1.0f, 1.0f, 1);
        engine.Step(kStep);
    }
};

TEST_F(RaycastScene, FindsTheNearestAcceptedCollider) {
    const float inf = std::numeric_limits<float>::infinity();
    const glm::vec3 o(0.0f);
    const glm::vec3 fwd(0, 0, 1);
    // clang-format off
    const RayCase cases[] = {
        {"nearest of several", o, fwd, 100, kAllLayers, false, "near", 4, {0, 0, 4}, {0, 0, -1}},
        {"direction is normalised", o, {0, 0, 3}, 100, kAllLayers, false, "near", 4, {0, 0, 4}, {0, 0, -1}},
        {"triggers when asked", o, fwd, 100, kAllLayers, true, "gate", 1.5f, {0, 0, 1.5f}, {0, 0, -1}},
        {"mask passes over a nearer layer", o, fwd, 100, LayerBit(2), false, "far", 9, {0, 0, 9}, {0, 0, -1}},
        {"mask of an empty layer", o, fwd, 100, LayerBit(7), true, "", 0, {}, {}},
        {"nothing that way", o, {-1, 0, 0}, 100, kAllLayers, true, "", 0, {}, {}},
        {"hit exactly at the length", o, fwd, 9, LayerBit(2), false, "far", 9, {0, 0, 9}, {0, 0, -1}},
        {"a hair short", o, fwd, std::nextafter(9.0f, 0.0f), LayerBit(2), false, "", 0, {}, {}},
        {"unbounded length", o, fwd, inf, LayerBit(2), false, "far", 9, {0, 0, 9}, {0, 0, -1}},
        {"starting inside skips that one", {0, 0, 5}, fwd, 100, kAllLayers, false, "far", 4, {0, 0, 9}, {0, 0, -1}},
        {"normal off the axis", {0, 0.6f, 0}, fwd, 100, kAllLayers, false, "near", 4.2f, {0, 0.6f, 4.2f}, {0, 0.6f, -0.8f}},
        {"turned scaled child, end face", {35, 0, 0}, {-1, 0, 0}, 100, kAllLayers, false, "arm", 6, {29, 0, 0}, {1, 0, 0}},
        {"turned scaled child, side face", {27, 0, -5}, fwd, 100, kAllLayers, false, "arm", 4, {27, 0, -1}, {0, 0, -1}},
        {"turned scaled child, beside it", {24.5f, 0, -5}, fwd, 100, kAllLayers, false, "", 0, {}, {}},
        {"sphere takes the largest scale", {0, 0, -20}, fwd, 100, kAllLayers, false, "ball", 8.5f, {0, 0, -11.5f}, {0, 0, -1}},
        {"capsule along its scaled axis", {10, 5, 0}, {-1, 0, 0}, 100, kAllLayers, false, "rod", 7, {3, 5, 0}, {1, 0, 0}},
        {"capsule cap", {2.9f, 10, 0}, {0, -1, 0}, 100, kAllLayers, false, "rod", 4.7f, {2.9f, 5.3f, 0}, {0.8f, 0.6f, 0}},
        {"short capsule is a sphere", {0, -1, 0}, {0, -1, 0}, 100, kAllLayers, false, "stub", 3, {0, -4, 0}, {0, 1, 0}},
    };
    // clang-format on
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        hit.distance = -1.0f;
        const bool found =
            world.Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.hitTriggers);
        if (c.expected.empty()) {
            EXPECT_FALSE(found);
            EXPECT_EQ(hit.object, nullptr);
            continue;
        }
        ASSERT_TRUE(found);
        ASSERT_NE(hit.object, nullptr);
        EXPECT_EQ(hit.object->Name(), c.expected);
        EXPECT_EQ(&hit.collider->GetObject(), hit.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(VecNear(hit.point, c.point, 1e-4f));
        EXPECT_TRUE(VecNear(hit.normal, c.normal, 1e-4f));
    }
}

TEST_F(RaycastScene, RaysSeeTheWorldAsItChanges) {
    Object& near = *engine.Find("near");
    const auto cast = [&] {
        RaycastHit hit;
        return world.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit)
                   ? hit.object->Name() + " " + std::to_string(hit.distance)
                   : std::string("miss");
    };
    Place(near, {0, 0, 7});
    engine.Step(kStep);
    EXPECT_EQ(cast(), "near 6.000000");
    Place(near, {0, 0, 3});
    world.SyncTransforms();
    EXPECT_EQ(cast(), "near 2.000000");
    near.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(cast(), "far 9.000000");
    near.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(cast(), "near 2.000000");
    // Gone from the moment it is destroyed, not only at the end of the frame.
    engine.Destroy(near);
    EXPECT_EQ(cast(), "far 9.000000");
}

TEST_F(RaycastScene, OverlapShapeFiltersLikeRays) {
    const auto names = [&](const Shape& shape, LayerMask mask, bool triggers) {
        std::vector<Collider*> out{nullptr};  // replaced, not appended to
        world.OverlapShape(shape, out, mask, triggers);
        std::string joined;
        for (const Collider* c : out) {
            joined += (joined.empty() ? "" : " ") + c->GetObject().Name();
        }
        return joined;
    };
    const Sphere between{{0, 0, 3.5f}, 1.2f};
    EXPECT_EQ(names(between, kAllLayers, true), "near gate");  // registration order
    EXPECT_EQ(names(between, kAllLayers, false), "near");
    EXPECT_EQ(names(between, LayerBit(2), true), "");
    EXPECT_EQ(names(Sphere{{0, 0, 7}, 1.0f}, kAllLayers, true), "near");  // touching
    EXPECT_EQ(names(Box{{27, 0, 0}, glm::vec3(0.1f)}, kAllLayers, true), "arm");
}

// --- Triggers ----------------------------------------------------------------------

TEST_F(PhysicsWorldTest, TriggerEntersOnceAndExitsOnceTellingBothSides) {
    Trigger("zone", {0, 0, 0}, glm::vec3(2.0f));
    Object& b = Ball("b", {-5, 0, 0});
    Object& a = Ball("a", {5, 0, 0});
    EXPECT_EQ(Frame(), Lines{});

    Place(a, {0.5f, 0, 0});
    Place(b, {-0.5f, 0, 0});
    // In registration order of the colliders (b before a), the trigger's side first.
    EXPECT_EQ(Frame(), (Lines{"zone: enter b", "b: enter zone", "zone: enter a", "a: enter zone"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(), Lines{});
    }
    for (const float x : {0.2f, 1.4f, 1.5f}) {  // 1.5: touching the face still counts
        Place(a, {x, 0, 0});
        EXPECT_EQ(Frame(), Lines{}) << x;
    }
    Place(a, {1.6f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone: exit a", "a: exit zone"}));
    EXPECT_EQ(Frame(), Lines{});
}

struct LeaveCase {
    std::string name;
    std::function<void(Object& zone, Object& enemy)> leave;
    std::function<void(Object& zone, Object& enemy)> back;  // may be empty
    std::vector<std::string> afterBack;
};

TEST_F(PhysicsWorldTest, LeavingTheWorldRaisesNoNotice) {
    const auto off = [](Object& o) { o.SetActive(false); };
    const auto on = [](Object& o) { o.SetActive(true); };
    const auto collider = [](Object& o) { return o.GetComponent<Collider>(); };
    const std::vector<std::string> reenter{"zone: enter enemy", "enemy: enter zone"};
    const LeaveCase cases[] = {
        {"enemy switched off, then on inside", [&](Object&, Object& e) { off(e); },
         [&](Object&, Object& e) { on(e); }, reenter},
        {"zone switched off, then on", [&](Object& z, Object&) { off(z); },
         [&](Object& z, Object&) { on(z); }, reenter},
        {"collider disabled, then enabled",
         [&](Object&, Object& e) { collider(e)->SetEnabled(false); },
         [&](Object&, Object& e) { collider(e)->SetEnabled(true); }, reenter},
        {"returned to the pool and reused far away",
         [&](Object&, Object& e) {
             off(e);
             Place(e, {20, 0, 0});
         },
         [&](Object&, Object& e) { on(e); },
         {}},
        // Moved out in the same frame: still counted, it would raise an exit.
        {"enemy destroyed",
         [&](Object&, Object& e) {
             engine.Destroy(e);
             Place(e, {20, 0, 0});
         },
         nullptr,
         {}},
        {"zone destroyed",
         [&](Object& z, Object& e) {
             engine.Destroy(z);
             Place(e, {20, 0, 0});
         },
         nullptr,
         {}},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object& zone = Trigger("zone", {0, 0, 0}, glm::vec3(2.0f));
        Object& enemy = Ball("enemy", {0, 0, 0});
        const Ref<Object> stage[] = {zone, enemy};
        EXPECT_EQ(Frame(), reenter);

        c.leave(zone, enemy);
        EXPECT_EQ(Frame(), Lines{});
        EXPECT_EQ(Frame(), Lines{});
        if (c.back) {
            c.back(zone, enemy);
            EXPECT_EQ(Frame(), c.afterBack);
            EXPECT_EQ(Frame(), Lines{});
        }
        // Clear the stage for the next case; destroyed objects are gone by now.
        for (const Ref<Object>& o : stage) {
            if (o) {
                engine.Destroy(*o);
            }
        }
        Frame();
        EXPECT_EQ(world.ColliderCount(), 0u);
    }
}

TEST_F(PhysicsWorldTest, DetectorTurnsWithItsTower) {
    Object& tower = MakeObject("tower", {-1, 0.9f, -1});
    // Wide across the tower's front, thin in depth: x in [-3, 1], z in [1.5, 2.5] at 0°.
    Object& detector = MakeObject("detector", {0, 0, 3}, 0, &tower);
    detector.AddComponent<BoxCollider>(glm::vec3(4, 2, 1)).isTrigger = true;
    Ball("front", {0.5f, 0.9f, 2}, 0.3f);
    // Only inside once the box has turned with the tower (x in [1.5, 2.5], z in [-3, 1]).
    Ball("side", {2, 0.9f, 0.8f}, 0.3f);

    EXPECT_EQ(Frame(), (Lines{"detector: enter front", "front: enter detector"}));
    tower.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Frame(), (Lines{"detector: exit front", "front: exit detector",
                              "detector: enter side", "side: enter detector"}));
    tower.GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Frame(), (Lines{"detector: exit side", "side: exit detector"}));
    tower.GetTransform().SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"detector: enter front", "front: enter detector"}));
}

TEST_F(PhysicsWorldTest, TriggersMeetEachOtherButNotTheirOwnObject) {
    Object& post = Trigger("post", {0, 0, 0}, glm::vec3(2.0f));
    post.AddComponent<SphereCollider>(0.5f);  // inside its own trigger: ignored
    EXPECT_EQ(Frame(), Lines{});

    Object& probe = MakeObject("probe", {1.2f, 0, 0});
    probe.AddComponent<SphereCollider>(0.5f).isTrigger = true;
    // Two triggers: one pair, told once on each side.
    EXPECT_EQ(Frame(), (Lines{"post: enter probe", "probe: enter post"}));
    // Each pair of colliders is its own pair: touching the post's sphere too is another
    // enter, with the trigger's side first.
    Place(probe, {0.9f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"probe: enter post", "post: enter probe"}));
    Place(probe, {5, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"post: exit probe", "probe: exit post", "probe: exit post",
                              "post: exit probe"}));
}

TEST_F(PhysicsWorldTest, HandlersMayChangeTheWorldWhileNoticesRun) {
    // A catcher destroys each enemy as it enters and drops a marker in its place; the
    // markers are new colliders, so they enter on the next frame.
    Object& catcher = Trigger("catcher", {0, 0, 0}, glm::vec3(4.0f));
    int made = 0;
    catcher.GetComponent<Journal>()->onEnter = [&](Object&, Object& other) {
        if (other.Name().rfind("enemy", 0) != 0) {
            return;
        }
        engine.Destroy(other);
        Ball("mark" + std::to_string(++made), other.GetTransform().Position(), 0.1f);
    };
    Object& a = Ball("enemy-a", {10, 0, 0});
    Object& b = Ball("enemy-b", {-10, 0, 0});
    Frame();
    Place(a, {1, 0, 0});
    Place(b, {-1, 0, 0});
    // The enemies' own notices are dropped: they were gone before being told.
    EXPECT_EQ(Frame(), (Lines{"catcher: enter enemy-a", "catcher: enter enemy-b"}));
    EXPECT_EQ(Frame(), (Lines{"catcher: enter mark1", "mark1: enter catcher",
                              "catcher: enter mark2", "mark2: enter catcher"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(world.ColliderCount(), 3u);

    // A switch that turns itself off and a mine that destroys itself when first entered:
    // neither the one that entered nor the second of the same frame is told, and
    // nobody gets an exit.
    Object& sw = Trigger("switch", {20, 0, 0}, glm::vec3(2.0f));
    sw.GetComponent<Journal>()->onEnter = [](Object& self, Object&) { self.SetActive(false); };
    Object& mine = Trigger("mine", {-20, 0, 0}, glm::vec3(2.0f));
    mine.GetComponent<Journal>()->onEnter = [&](Object& self, Object&) { engine.Destroy(self); };
    Ball("c", {20, 0, 0.5f});
    Ball("d", {20, 0, -0.5f});
    Ball("e", {-20, 0, 0.5f});
    Ball("f", {-20, 0, -0.5f});
    EXPECT_EQ(Frame(), (Lines{"switch: enter c", "mine: enter e"}));
    EXPECT_EQ(Frame(), Lines{});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// --- Layers, and what did or did not move -------------------------------------------

// A crowd on one layer right along the ray, a few colliders on others: a mask that leaves
// the crowd out still finds its own layer's nearest collider, whether that layer has a
// few colliders (tested one by one) or many (through its grid).
TEST_F(PhysicsWorldTest, RayMaskSkipsACrowdedLayer) {
    for (int i = 0; i < 200; ++i) {
        MakeObject("crowd", {0, 0, 2.0f + 0.2f * float(i)}, 1).AddComponent<SphereCollider>(0.4f);
    }
    MakeObject("lone", {0, 0, 60}, 2).AddComponent<BoxCollider>(glm::vec3(2.0f));
    // Twenty on layer 3, only two of them across the ray.
    for (int i = 0; i < 20; ++i) {
        const float x = i == 7 || i == 12 ? 0.0f : 5.0f + float(i);
        MakeObject(i == 7 ? "near3" : "far3", {x, 0, 30.0f + float(i)}, 3)
            .AddComponent<SphereCollider>(0.5f);
    }
    engine.Step(kStep);
    const struct {
        const char* name;
        LayerMask mask;
        const char* expected;
        float distance;
    } cases[] = {
        {"only the lone one", LayerBit(2), "lone", 59},
        {"a layer of twenty", LayerBit(3), "near3", 36.5f},
        {"two layers, nearest wins", LayerBit(2) | LayerBit(3), "near3", 36.5f},
        {"the crowd itself", LayerBit(1) | LayerBit(2), "crowd", 1.6f},
        {"an empty layer", LayerBit(9), "", 0},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool found = world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, c.mask);
        EXPECT_EQ(found ? hit.object->Name() : "", c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    }
    // A layer change is seen by the next query, without waiting for a Step.
    Object* lone = nullptr;
    engine.ForEachObject([&](Object& o) {
        if (o.Name() == "lone")
            lone = &o;
    });
    lone->SetLayer(5);
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, LayerBit(5)));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, LayerBit(2)));
    std::vector<Collider*> out;
    world.OverlapShape(Sphere{{0, 0, 60}, 0.5f}, out, LayerBit(5));
    EXPECT_EQ(out.size(), 1u);
}

struct ChangeCase {
    std::string name;
    std::function<void(Object& zone, Object& ball)> change;  // brings them together
    std::function<void(Object& zone, Object& ball)> undo;
};

// Trigger notices when only one side changes and the other stands still, for every kind
// of change a collider can go through.
TEST_F(PhysicsWorldTest, NoticesFollowWhicheverSideChanges) {
    const ChangeCase cases[] = {
        {"ball walks in",
         [](Object&, Object& b) {
             Place(b, {0, 0, 3});
         },
         [](Object&, Object& b) {
             Place(b, {0, 0, 0});
         }},
        {"zone comes to the ball",
         [](Object& z, Object&) {
             Place(z, {0, 0, 0});
         },
         [](Object& z, Object&) {
             Place(z, {0, 0, 3});
         }},
        {"ball carried by its parent",
         [](Object&, Object& b) {
             b.Parent()->GetTransform().SetPosition({0, 0, 3});
         },
         [](Object&, Object& b) {
             b.Parent()->GetTransform().SetPosition({0, 0, 0});
         }},
        {"ball grows", [](Object&, Object& b) { b.GetComponent<SphereCollider>()->radius = 2.5f; },
         [](Object&, Object& b) { b.GetComponent<SphereCollider>()->radius = 0.5f; }},
        {"zone offset",
         [](Object& z, Object&) {
             z.GetComponent<BoxCollider>()->center = {0, 0, -3};
         },
         [](Object& z, Object&) {
             z.GetComponent<BoxCollider>()->center = {0, 0, 0};
         }},
        {"ball walks in while the zone turns in place",
         [](Object& z, Object& b) {
             Place(b, {0, 0, 3});
             z.GetTransform().SetLocalEulerAngles({0, 90, 0});
         },
         [](Object& z, Object& b) {
             Place(b, {0, 0, 0});
             z.GetTransform().SetLocalEulerAngles({0, 0, 0});
         }},
    };
    const Lines enter{"zone: enter ball", "ball: enter zone"};
    const Lines exit{"zone: exit ball", "ball: exit zone"};
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object& zone = Trigger("zone", {0, 0, 3}, glm::vec3(2.0f));
        Object& holder = MakeObject("holder", {0, 0, 0});
        Object& ball = MakeObject("ball", {0, 0, 0}, 0, &holder);
        ball.AddComponent<SphereCollider>(0.5f);
        EXPECT_EQ(Frame(), Lines{});
        c.change(zone, ball);
        EXPECT_EQ(Frame(), enter);
        EXPECT_EQ(Frame(), Lines{});
        c.undo(zone, ball);
        EXPECT_EQ(Frame(), exit);
        EXPECT_EQ(Frame(), Lines{});
        engine.Destroy(zone);
        engine.Destroy(holder);
        Frame();
    }
}

// Both sides moving in the same frame give one notice per side, also between two
// triggers; a collider made a trigger in place starts meeting what it overlaps.
TEST_F(PhysicsWorldTest, PairsOfTwoMovingCollidersAreToldOnce) {
    Object& zone = Trigger("zone", {0, 0, 10}, glm::vec3(2.0f));
    Object& gate = Trigger("gate", {0, 0, -10}, glm::vec3(2.0f));
    Object& ball = Ball("ball", {10, 0, 0});
    EXPECT_EQ(Frame(), Lines{});
    Place(zone, {0, 0, 0.5f});
    Place(gate, {0, 0, -0.5f});
    Place(ball, {0.2f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone: enter gate", "gate: enter zone", "zone: enter ball",
                              "ball: enter zone", "gate: enter ball", "ball: enter gate"}));
    EXPECT_EQ(Frame(), Lines{});

    Ball("rock", {0.5f, 0, 0});
    Frame();
    ball.GetComponent<SphereCollider>()->isTrigger = true;
    EXPECT_EQ(Frame(), (Lines{"ball: enter rock", "rock: enter ball"}));
    ball.GetComponent<SphereCollider>()->isTrigger = false;
    EXPECT_EQ(Frame(), (Lines{"ball: exit rock", "rock: exit ball"}));
}

// With more triggers than are tested one by one, a moving ball finds them through their
// grid: it passes through a row of zones, leaving each before entering the next.
TEST_F(PhysicsWorldTest, ABallCrossesARowOfManyTriggers) {
    for (int i = 0; i < 12; ++i) {
        Trigger("zone" + std::to_string(i), {3.0f * float(i), 0, 0}, glm::vec3(2.0f));
    }
    Object& ball = Ball("ball", {0, 0, 0}, 0.25f);
    EXPECT_EQ(Frame(), (Lines{"zone0: enter ball", "ball: enter zone0"}));
    for (int i = 1; i < 12; ++i) {
        Place(ball, {3.0f * float(i) - 1.5f, 0, 0});  // in the gap
        const std::string left = "zone" + std::to_string(i - 1);
        EXPECT_EQ(Frame(), (Lines{left + ": exit ball", "ball: exit " + left}));
        Place(ball, {3.0f * float(i), 0, 0});
        const std::string entered = "zone" + std::to_string(i);
        EXPECT_EQ(Frame(), (Lines{entered + ": enter ball", "ball: enter " + entered}));
    }
}

}  // namespace
}  // namespace engine
