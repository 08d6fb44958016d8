#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Trail.h"

using namespace engine;
using namespace engine::render_test;

namespace {

// Moves its object one unit along +X every frame, so a point's x tells its frame.
class MoveEachFrame : public Component {
protected:
    void OnUpdate() override {
        GetTransform().SetPosition(GetTransform().Position() + glm::vec3(1, 0, 0));
    }
};

TEST(TrailTest, KeepsOnlyPointsYoungerThanItsTimeInGameTime) {
    struct Case {
        float timeScale;
        int framesKept;  // the trail time, 15.25 frames of game time, in real frames
    };
    for (const Case c : {Case{1.0f, 15}, Case{0.5f, 30}, Case{2.0f, 7}}) {
        SCOPED_TRACE(c.timeScale);
        Engine engine{QuietOptions()};
        engine.GetTime().SetTimeScale(c.timeScale);
        Object& o = engine.CreateObject("tracer");
        o.AddComponent<MoveEachFrame>();
        Trail& trail = o.AddComponent<Trail>(15.25f / 60.0f);
        trail.minVertexDistance = 0.0f;
        StepFrames(engine, 60);

        ASSERT_FALSE(trail.Points().empty());
        // Frame k leaves the object at x = k.
        EXPECT_FLOAT_EQ(trail.Points().back().position.x, 60.0f);
        EXPECT_FLOAT_EQ(trail.Points().front().position.x, static_cast<float>(60 - c.framesKept));
        const RenderFrame frame = BuildFrame(engine);
        ASSERT_EQ(frame.ribbons.size(), 1u);
        EXPECT_EQ(frame.ribbons[0].points.size(), trail.Points().size());
        EXPECT_FLOAT_EQ(frame.ribbons[0].points.front().x, static_cast<float>(60 - c.framesKept));
    }
}

TEST(TrailTest, StartsWhereTheObjectIsAtTheEndOfItsFirstFrameAndFadesWhenStill) {
    Engine engine{QuietOptions()};
    Object& o = engine.CreateObject("tracer");
    Trail& trail = o.AddComponent<Trail>(0.25f);
    o.GetTransform().SetPosition({5, 0, 0});  // placed after creation, as a shot does
    engine.Step(kStep);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_TRUE(VecNear(trail.Points()[0].position, glm::vec3(5, 0, 0)));

    o.GetTransform().SetPosition({6, 0, 0});
    engine.Step(kStep);
    EXPECT_EQ(BuildFrame(engine).ribbons.size(), 1u);

    StepFrames(engine, 20);  // still for longer than its time
    EXPECT_LE(trail.Points().size(), 1u);
    EXPECT_TRUE(BuildFrame(engine).ribbons.empty());

    o.GetTransform().SetPosition({9, 0, 0});
    engine.Step(kStep);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
    o.SetActive(false);
    EXPECT_TRUE(BuildFrame(engine).ribbons.empty());
}

}  // namespace
