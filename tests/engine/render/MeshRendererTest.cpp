/*
 * Builds small scenes and checks the meshes and lights in the render frame gathered from them. The
 * cases cover where a renderer's colour comes from (its own override, a private material or the
 * shared one), which renderers are drawn as things are switched off or destroyed, and how
 * transforms become model matrices and light directions. The fixture gives each test its own
 * engine and one blue material. Tests change the scene and build a new frame to see the effect,
 * since a frame already built is a snapshot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "RenderTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace engine::render_test;

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kGreenGlow{0, 1, 0, 1};

class MeshRendererTest : public ::testing::Test {
protected:
    // Every renderer made here holds the same material pointer, so a write that reaches the
    // material shows in all of them, while an override shows in one.
    MeshRenderer& AddRenderer(const std::string& name, Object* parent = nullptr) {
        Object& o = engine.CreateObject(name, parent);
        return o.AddComponent<MeshRenderer>(MeshKind::Cube, shared);
    }

    Engine engine{QuietOptions()};
    std::shared_ptr<Material> shared = std::make_shared<Material>("Shared", kBlue);
};

TEST_F(MeshRendererTest, OverridesChangeOnlyThatRenderer) {
    MeshRenderer& a = AddRenderer("a");
    MeshRenderer& b = AddRenderer("b");
    EXPECT_TRUE(a.SetColor("_BaseColor", kRed));
    EXPECT_TRUE(a.SetColor("_EmissionColor", kGreenGlow));
    EXPECT_FALSE(a.SetColor("_NoSuchColor", kRed));

    RenderFrame frame = BuildFrame(engine);
    ASSERT_EQ(frame.meshes.size(), 2u);
    // Draws come out in creation order here, so index 0 is a and index 1 is b.
    EXPECT_TRUE(VecNear(frame.meshes[0].baseColor, kRed));
    EXPECT_TRUE(VecNear(frame.meshes[0].emission, glm::vec3(0, 1, 0)));
    EXPECT_TRUE(VecNear(frame.meshes[1].baseColor, kBlue));
    EXPECT_TRUE(VecNear(frame.meshes[1].emission, glm::vec3(0)));
    EXPECT_TRUE(VecNear(shared->baseColor, kBlue)) << "the shared material is untouched";

    // A change of the shared material shows wherever no override hides it.
    shared->SetColor("_BaseColor", glm::vec4(1, 1, 0, 1));
    EXPECT_TRUE(VecNear(a.GetColor("_BaseColor"), kRed));
    EXPECT_TRUE(VecNear(b.GetColor("_BaseColor"), glm::vec4(1, 1, 0, 1)));

    // An empty block, as ClearOverrides, gives the material back.
    a.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(a.HasOverride("_BaseColor"));
    EXPECT_TRUE(VecNear(a.GetColor("_BaseColor"), glm::vec4(1, 1, 0, 1)));
    EXPECT_TRUE(VecNear(a.GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 1)));
}

TEST_F(MeshRendererTest, MaterialInstanceIsPrivateToItsRenderer) {
    MeshRenderer& a = AddRenderer("a");
    MeshRenderer& b = AddRenderer("b");
    Material& own = a.MaterialInstance();
    // This write must change a's colour and leave b's alone, so the instance has to be a copy that
    // a reads from now on.
    own.SetColor("_EmissionColor", kGreenGlow);
    EXPECT_EQ(&a.MaterialInstance(), &own) << "made once, then reused";
    EXPECT_TRUE(VecNear(a.GetColor("_EmissionColor"), kGreenGlow));
    EXPECT_TRUE(VecNear(b.GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 1)));
    EXPECT_EQ(b.material, shared);

    // A newly assigned shared material is copied again, not written through.
    a.material = shared;
    // If a still took its material to be private after the assignment, this write would turn the
    // shared one red for b as well.
    a.MaterialInstance().baseColor = kRed;
    EXPECT_TRUE(VecNear(shared->baseColor, kBlue));
}

TEST_F(MeshRendererTest, OnlyActiveEnabledVisibleRenderersAreDrawn) {
    // One way to take a renderer out of the frame and, where it exists, the way to bring it back.
    // The engine is passed too because destruction goes through it.
    struct Case {
        const char* name;
        std::function<void(Engine&, MeshRenderer&)> hide;
        std::function<void(Engine&, MeshRenderer&)> show;  // null: gone for good
    };
    const Case cases[] = {
        {"inactive object", [](Engine&, MeshRenderer& r) { r.GetObject().SetActive(false); },
         [](Engine&, MeshRenderer& r) { r.GetObject().SetActive(true); }},
        {"inactive parent",
         [](Engine&, MeshRenderer& r) { r.GetObject().Parent()->SetActive(false); },
         [](Engine&, MeshRenderer& r) { r.GetObject().Parent()->SetActive(true); }},
        {"disabled renderer", [](Engine&, MeshRenderer& r) { r.SetEnabled(false); },
         [](Engine&, MeshRenderer& r) { r.SetEnabled(true); }},
        {"not visible", [](Engine&, MeshRenderer& r) { r.visible = false; },
         [](Engine&, MeshRenderer& r) { r.visible = true; }},
        {"destroyed object", [](Engine& e, MeshRenderer& r) { e.Destroy(r.GetObject()); }, nullptr},
        {"destroyed renderer",
         [](Engine& e, MeshRenderer& r) { e.Destroy(static_cast<Component&>(r)); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine instead of the fixture's, so an object destroyed or left
        // hidden in one case cannot change the counts in the next.
        Engine e{QuietOptions()};
        Object& parent = e.CreateObject("parent");
        // The sphere is not a child of the parent, so hiding the target by any of these routes
        // must leave one mesh, and its kind tells which one was left.
        e.CreateObject("other").AddComponent<MeshRenderer>(MeshKind::Sphere);
        auto& r = e.CreateObject("target", &parent).AddComponent<MeshRenderer>(MeshKind::Cube);
        e.Step(kStep);
        ASSERT_EQ(BuildFrame(e).meshes.size(), 2u);

        c.hide(e, r);
        // The count follows a step after hiding, for the destroyed cases too, whereas showing
        // again must work at once, without a step.
        e.Step(kStep);
        RenderFrame frame = BuildFrame(e);
        ASSERT_EQ(frame.meshes.size(), 1u);
        EXPECT_EQ(frame.meshes[0].mesh, MeshKind::Sphere) << "the other renderer is still drawn";
        if (c.show) {
            c.show(e, r);
            EXPECT_EQ(BuildFrame(e).meshes.size(), 2u);
        }
    }
}

// Switching renderers on and off in any order keeps exactly the enabled ones drawn.
TEST_F(MeshRendererTest, DrawnSetTracksEnableAndDisableInAnyOrder) {
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 6; ++i) {
        renderers.push_back(&AddRenderer("r"));
        // The red channel carries the renderer's index, and float holds such small whole numbers
        // exactly, so draws can be told apart without relying on their order.
        renderers.back()->SetColor("_BaseColor", glm::vec4(static_cast<float>(i), 0, 0, 1));
    }
    auto drawn = [&] {
        // A multiset keeps repeats, so a renderer drawn twice would show up as a double id and
        // fail the comparison.
        std::multiset<int> ids;
        for (const MeshDraw& d : BuildFrame(engine).meshes)
            ids.insert(static_cast<int>(d.baseColor.x));
        return ids;
    };
    renderers[1]->SetEnabled(false);
    renderers[4]->GetObject().SetActive(false);
    renderers[0]->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::multiset<int>{2, 3, 5}));
    renderers[4]->GetObject().SetActive(true);
    renderers[5]->SetEnabled(false);
    renderers[0]->SetEnabled(true);
    renderers[0]->SetEnabled(true);  // twice changes nothing
    // From {2, 3, 5}, 4 comes back, 5 goes and 0 comes back, while 1 stays disabled.
    EXPECT_EQ(drawn(), (std::multiset<int>{0, 2, 3, 4}));
    engine.Destroy(renderers[2]->GetObject());
    engine.Step(kStep);
    EXPECT_EQ(drawn(), (std::multiset<int>{0, 3, 4}));
}

TEST_F(MeshRendererTest, ModelMatrixFollowsParentTransforms) {
    Object& parent = engine.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});  // +Z turns to +X, +X to -Z
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    MeshRenderer& child = AddRenderer("child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});

    const glm::mat4 model = BuildFrame(engine).meshes.at(0).model;
    // The parent scales, then turns, then moves: the child's offset (1, 0, 0) doubles to (2, 0,
    // 0), turns to (0, 0, -2) and lands at (1, 2, 1).
    EXPECT_TRUE(VecNear(glm::vec3(model * glm::vec4(0, 0, 0, 1)), glm::vec3(1, 2, 1)));
    // The child's point (0, 0, 1) is (1, 0, 1) in the parent, scaled to (2, 0, 2), turned to (2,
    // 0, -2) and moved to (3, 2, 1).
    EXPECT_TRUE(VecNear(glm::vec3(model * glm::vec4(0, 0, 1, 1)), glm::vec3(3, 2, 1)));
    EXPECT_TRUE(VecNear(glm::vec3(model * glm::vec4(0, 1, 0, 1)), glm::vec3(1, 4, 1)));

    // Every frame reads the transforms afresh.
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    const glm::mat4 moved = BuildFrame(engine).meshes.at(0).model;
    EXPECT_TRUE(VecNear(glm::vec3(moved * glm::vec4(0, 0, 0, 1)), glm::vec3(0, 0, -2)));
}

TEST_F(MeshRendererTest, LightsShineAlongTheirForwardAxisWhileEnabled) {
    Object& o = engine.CreateObject("spot");
    o.GetTransform().SetPosition({0, 5, 0});
    o.GetTransform().SetEulerAngles({90, 0, 0});  // pitch down: +Z turns to -Y
    auto& light = o.AddComponent<Light>(LightKind::Spot, glm::vec4(1, 0, 1, 1), 2.0f);
    light.spotAngle = 30.0f;

    RenderFrame frame = BuildFrame(engine);
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_EQ(frame.lights[0].kind, LightKind::Spot);
    EXPECT_TRUE(VecNear(frame.lights[0].position, glm::vec3(0, 5, 0)));
    EXPECT_TRUE(VecNear(frame.lights[0].direction, glm::vec3(0, -1, 0)));
    // The colour arrives without the light's 2.0 multiplied in, as (1, 0, 1) and not (2, 0, 2).
    EXPECT_TRUE(VecNear(frame.lights[0].color, glm::vec3(1, 0, 1)));
    EXPECT_FLOAT_EQ(frame.lights[0].spotAngleDegrees, 30.0f);

    light.SetEnabled(false);  // a switched-off light
    EXPECT_TRUE(BuildFrame(engine).lights.empty());
}

}  // namespace
