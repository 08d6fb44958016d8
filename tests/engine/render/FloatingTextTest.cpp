/*
 * Follows one floating text from its first frame until it is gone, building a render frame before
 * each engine step. It checks the rise and the fade on the way, then stops and restarts game time
 * to show that the text ages by scaled time and not by the number of steps.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/FloatingTextSystem.h"

using namespace engine;
using namespace engine::render_test;

namespace {

TEST(FloatingTextTest, RisesFadesAndExpiresWithGameTime) {
    Engine engine{QuietOptions()};
    FloatingTextSystem& texts = FloatingTextSystem::Install(engine);
    texts.Show("125", {1, 2, 3}, glm::vec4(1, 0, 0, 1), 30.0f, 1.0f, 2.0f);

    std::vector<WorldTextDraw> seen;
    // Each sample is taken before its step, so seen[20] shows the text after 20 steps, a third of
    // a second.
    for (int frame = 0; frame < 59; ++frame) {
        const RenderFrame f = BuildFrame(engine);
        ASSERT_EQ(f.worldTexts.size(), 1u) << "frame " << frame;
        seen.push_back(f.worldTexts[0]);
        engine.Step(kStep);
    }
    EXPECT_EQ(seen.front().text, "125");
    EXPECT_FLOAT_EQ(seen.front().fontSize, 30.0f);
    EXPECT_TRUE(VecNear(seen.front().position, glm::vec3(1, 2, 3)));
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i].position.y, seen[i - 1].position.y) << "rises every frame";
        EXPECT_LE(seen[i].color.w, seen[i - 1].color.w) << "never grows more opaque";
    }
    EXPECT_FLOAT_EQ(seen[20].color.w, 1.0f);
    EXPECT_LT(seen.back().color.w, 0.1f);
    EXPECT_NEAR(seen.back().position.y, 4.0f, 0.05f);

    engine.GetTime().SetTimeScale(0.0f);  // a paused game holds the text
    StepFrames(engine, 30);
    EXPECT_EQ(texts.Count(), 1u);
    engine.GetTime().SetTimeScale(1.0f);
    // 59 steps counted before the pause, so two more reach 61/60 s, past the text's one second.
    StepFrames(engine, 2);
    EXPECT_EQ(texts.Count(), 0u);
    EXPECT_TRUE(BuildFrame(engine).worldTexts.empty());
}

}  // namespace
