/*
 * Pins down when the engine calls component hooks and how transforms follow their parents. In the
 * lifecycle tests, Recorder components append entries such as "a:update" to a shared log, which is
 * cleared between steps so that each check sees one stretch of calls. Creation and enabling happen
 * at once on an active object, while start and the updates need a Step, and destruction waits for
 * the end of one. The transform tests use an engine of their own and compare world placement,
 * directions and the change counter without stepping a frame.
 */
#include <cstdint>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose shutdown still writes to it
    Engine engine{QuietOptions()};
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Object& o = engine.CreateObject("a");
    o.AddComponent<Recorder>(log, "a");
    EXPECT_THAT(log, ElementsAre("a:create", "a:enable"));
    log.clear();
    engine.Step(kStep);
    EXPECT_THAT(log, ElementsAre("a:start", "a:update", "a:late"));
    log.clear();
    engine.Step(kStep);
    EXPECT_THAT(log, ElementsAre("a:update", "a:late"));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartNextFrame) {
    Object& a = engine.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(log, "a");
    engine.Step(kStep);
    // Runs once: it clears itself, so the second step does not make another b.
    rec.onUpdate = [&] {
        Object& b = engine.CreateObject("b");
        b.AddComponent<Recorder>(log, "b");
        rec.onUpdate = nullptr;
    };
    log.clear();
    engine.Step(kStep);
    // b is created and enabled at once but neither started nor updated this frame.
    EXPECT_THAT(log, ElementsAre("a:update", "b:create", "b:enable", "a:late"));
    log.clear();
    engine.Step(kStep);
    // The start of b comes before every update of the frame, including that of a, which was
    // created earlier.
    EXPECT_THAT(log, ElementsAre("b:start", "a:update", "b:update", "a:late", "b:late"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
    Object& a = engine.CreateObject("a");
    auto& ra = a.AddComponent<Recorder>(log, "a");
    Object& b = engine.CreateObject("b");
    b.AddComponent<Recorder>(log, "b");
    engine.Step(kStep);
    // One reference is to the object and one to its component; both must become empty when the
    // object goes.
    Ref<Object> refB(b);
    Ref<Recorder> refRecB(b.GetComponent<Recorder>());
    ra.onUpdate = [&] {
        engine.Destroy(b);
        EXPECT_TRUE(refB) << "still there until the end of the frame";
        ra.onUpdate = nullptr;
    };
    log.clear();
    engine.Step(kStep);
    // b is skipped once destroyed, then disabled and destroyed at the end of the frame.
    EXPECT_THAT(log, ElementsAre("a:update", "a:late", "b:disable", "b:destroy"));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refRecB);
    EXPECT_EQ(engine.Find("b"), nullptr);
}

// Only the parent is passed to Destroy. An object count of zero shows that the child was removed
// with it and not left behind without a parent.
TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    Object& parent = engine.CreateObject("p");
    Object& child = engine.CreateObject("c", &parent);
    child.AddComponent<Recorder>(log, "c");
    Ref<Object> refChild(child);
    engine.Destroy(parent);
    engine.Step(kStep);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, TimedDestroyFollowsGameTime) {
    Object& a = engine.CreateObject("a");
    Ref<Object> ref(a);
    // The delay is set before time is stopped, so the 60 steps at scale zero must use up none of
    // the 0.5.
    engine.Destroy(a, 0.5f);
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.Step(kStep);
    EXPECT_TRUE(ref) << "a paused game does not advance timed destroys";
    engine.GetTime().SetTimeScale(1.0f);
    // 29 running steps must fall short of the delay and 31 must reach it. The step in between is
    // left unchecked, so rounding in the summed time may move the end by one step.
    for (int i = 0; i < 29; ++i)
        engine.Step(kStep);
    EXPECT_TRUE(ref);
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_FALSE(ref);
}

// The hooks reach the child although only the parent is switched. Coming back gives enable without
// a second create or start, since the component had already started.
TEST_F(LifecycleTest, SwitchingOffAndOnCallsDisableAndEnableForTheTree) {
    Object& parent = engine.CreateObject("p");
    Object& child = engine.CreateObject("c", &parent);
    child.AddComponent<Recorder>(log, "c");
    engine.Step(kStep);
    log.clear();
    parent.SetActive(false);
    engine.Step(kStep);
    EXPECT_THAT(log, ElementsAre("c:disable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    log.clear();
    parent.SetActive(true);
    engine.Step(kStep);
    EXPECT_THAT(log, ElementsAre("c:enable", "c:update", "c:late"));
}

// Adding the component and stepping a frame call nothing while the object is off. The check after
// SetActive runs without a Step, so create and enable must happen inside that call.
TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    Object& a = engine.CreateObject("a");
    a.SetActive(false);
    a.AddComponent<Recorder>(log, "a");
    engine.Step(kStep);
    EXPECT_TRUE(log.empty());
    a.SetActive(true);
    EXPECT_THAT(log, ElementsAre("a:create", "a:enable"));
}

TEST_F(LifecycleTest, InstantiateHoldsLifecycleUntilTemplateIsBuilt) {
    struct Probe : Component {
        int value = 0;
        // Stays -1 if OnCreate is never called, which tells that case from one where it ran too
        // early and saw 0.
        int seenAtCreate = -1;
        void OnCreate() override { seenAtCreate = value; }
    };
    Template tmpl = [](Engine& e) -> Object& {
        Object& root = e.CreateObject("t");
        // The value is assigned after AddComponent returns. If OnCreate ran inside AddComponent,
        // as it does for an active object outside Instantiate, it would see 0 instead of 42.
        root.AddComponent<Probe>().value = 42;
        return root;
    };
    // glm takes w first, so this quaternion is the identity rotation.
    Object& made = engine.Instantiate(tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(made.GetComponent<Probe>()->seenAtCreate, 42);
    EXPECT_EQ(made.GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, ShutdownCallsQuitThenDestroy) {
    Object& a = engine.CreateObject("a");
    a.AddComponent<Recorder>(log, "a");
    engine.Step(kStep);
    log.clear();
    engine.Shutdown();
    EXPECT_THAT(log, ElementsAre("a:quit", "a:disable", "a:destroy"));
}

TEST(TransformTest, ParentingKeepsWorldPlacementAndYawTurnsForwardToRight) {
    Engine engine(QuietOptions());
    Object& parent = engine.CreateObject("p");
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    Object& child = engine.CreateObject("c");
    child.GetTransform().SetPosition({1, 0, 1});
    // The child must stay at (1, 0, 1) in the world. Its offset from the parent is (0, 0, 1),
    // which becomes (-1, 0, 0) in the space of a parent turned by 90 degrees.
    child.SetParent(&parent);
    EXPECT_NEAR(glm::length(child.GetTransform().Position() - glm::vec3(1, 0, 1)), 0.0f, 1e-5f);
    // A positive yaw turns +Z towards +X.
    EXPECT_NEAR(glm::length(parent.GetTransform().Forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The child faces +Z in the world under a parent turned by 90, so its local yaw is -90, which
    // is reported as 270.
    const glm::vec3 e = child.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(e.y, 270.0f, 1e-3f);
    // The target lies straight along +Z from (1, 0, 1). Forward must be that world direction in
    // spite of the parent's turn.
    child.GetTransform().LookAt({1, 0, 5});
    EXPECT_NEAR(glm::length(child.GetTransform().Forward() - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

// What caches of world placements rely on: a change anywhere up the chain shows, setting
// a value to what it is does not, and re-parenting does.
TEST(TransformTest, ChangedSinceSeesChangesUpTheChain) {
    Engine engine(QuietOptions());
    Object& root = engine.CreateObject("root");
    Object& mid = engine.CreateObject("mid", &root);
    Object& leaf = engine.CreateObject("leaf", &mid);
    Object& other = engine.CreateObject("other");
    Transform& t = leaf.GetTransform();
    // The counter is read without an object, as it is shared by all transforms. A transform must
    // still answer for its own chain only, which the check on the unrelated object below shows.
    const auto look = [] { return Transform::ChangeCounter(); };

    std::uint64_t seen = look();
    EXPECT_FALSE(t.ChangedSince(seen));
    root.GetTransform().SetPosition({1, 2, 3});
    EXPECT_TRUE(t.ChangedSince(seen));
    EXPECT_FALSE(other.GetTransform().ChangedSince(seen));

    seen = look();
    root.GetTransform().SetPosition({1, 2, 3});
    mid.GetTransform().SetLocalScale(glm::vec3(1.0f));
    leaf.GetTransform().SetLocalEulerAngles({0, 0, 0});
    EXPECT_FALSE(t.ChangedSince(seen)) << "the same values again";

    // The order matters: moving the other object can only affect the leaf once the entry before it
    // has made that object its parent.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"parent turns",
         [&] {
             mid.GetTransform().Rotate({0, 10, 0});
         }},
        {"parent scales", [&] { mid.GetTransform().SetLocalScale(glm::vec3(2.0f)); }},
        {"own rotation", [&] { t.SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        {"re-parented", [&] { leaf.SetParent(&other, false); }},
        {"new parent moves",
         [&] {
             other.GetTransform().SetLocalPosition({5, 0, 0});
         }},
    };
    for (const auto& c : changes) {
        // A new reading before each change keeps an earlier change from making the check pass.
        seen = look();
        c.change();
        EXPECT_TRUE(t.ChangedSince(seen)) << c.what;
    }
}

// Objects at the root take a shorter way to their world placement; it must agree with the
// way through a parent (here one that stands at the origin, unturned), keep rotations
// unit length, and count changes the same.
TEST(TransformTest, RootAndChildOfAStillParentPlaceAlike) {
    Engine engine(QuietOptions());
    Transform& root = engine.CreateObject("root").GetTransform();
    Object& still = engine.CreateObject("still");
    Transform& child = engine.CreateObject("child", &still).GetTransform();
    // Its length is about 2.35, so the unit length check below fails if SetRotation stores it as
    // given.
    const glm::quat unnormalised(2.0f, 0.4f, -1.0f, 0.6f);
    // The steps build on each other, as both transforms keep what earlier entries did. Looking at
    // its own position gives a direction of zero length, which must not lead to NaN, as that would
    // fail the comparisons below.
    const struct {
        const char* what;
        std::function<void(Transform&)> apply;
    } steps[] = {
        {"set position",
         [](Transform& t) {
             t.SetPosition({3, -1, 2});
         }},
        {"set an unnormalised rotation", [&](Transform& t) { t.SetRotation(unnormalised); }},
        {"look at a point",
         [](Transform& t) {
             t.LookAt({-4, 2, 9});
         }},
        {"look at its own position", [](Transform& t) { t.LookAt(t.Position()); }},
        {"set euler angles",
         [](Transform& t) {
             t.SetEulerAngles({10, 250, 30});
         }},
        {"look at a point with another up",
         [](Transform& t) {
             t.LookAt({0, 0, 0}, {1, 0, 0});
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.apply(root);
        s.apply(child);
        EXPECT_NEAR(glm::length(root.Position() - child.Position()), 0.0f, 1e-6f);
        const glm::quat a = root.Rotation();
        const glm::quat b = child.Rotation();
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(a), 1.0f, 1e-6f);
        // The same again is no change, on either way.
        const std::uint64_t seen = Transform::ChangeCounter();
        // For the unnormalised rotation this means that passing the raw value again must count as
        // equal to the unit one already held.
        s.apply(root);
        s.apply(child);
        EXPECT_FALSE(root.ChangedSince(seen));
        EXPECT_FALSE(child.ChangedSince(seen));
    }
    // Real changes must still be noticed after the repeats that were not. From the origin, the
    // point (0, 5, 5) gives a forward of about (0, 0.707, 0.707).
    const std::uint64_t seen = Transform::ChangeCounter();
    root.SetPosition({0, 0, 0});
    root.LookAt({0, 5, 5});
    EXPECT_TRUE(root.ChangedSince(seen));
    EXPECT_NEAR(glm::length(root.Forward() - glm::normalize(glm::vec3(0, 1, 1))), 0.0f, 1e-6f);
}
