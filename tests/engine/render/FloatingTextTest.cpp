/*
 * Checks the life of floating texts: how they rise, fade and expire, and how stacking captions
 * avoid each other. Texts go in through FloatingTextSystem::Show and are read back from the frame
 * that BuildFrame gathers, while engine steps move game time on. Reading the frame before stepping
 * shows a text at the place where it was put.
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

    // Each pass records the frame before stepping, so seen[0] has age zero and seen[i] has aged i
    // steps.
    std::vector<WorldTextDraw> seen;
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
        // Equality is allowed because the text stays fully opaque at first; entry 20 still has
        // alpha 1.
        EXPECT_LE(seen[i].color.w, seen[i - 1].color.w) << "never grows more opaque";
    }
    EXPECT_FLOAT_EQ(seen[20].color.w, 1.0f);
    EXPECT_LT(seen.back().color.w, 0.1f);
    // The start height 2 plus the rise of 2 gives 4.
    EXPECT_NEAR(seen.back().position.y, 4.0f, 0.05f);

    engine.GetTime().SetTimeScale(0.0f);  // a paused game holds the text
    StepFrames(engine, 30);
    EXPECT_EQ(texts.Count(), 1u);
    engine.GetTime().SetTimeScale(1.0f);
    // The text had 59 steps of game time before the pause and the 30 paused ones added none, so
    // two more end it.
    StepFrames(engine, 2);
    EXPECT_EQ(texts.Count(), 0u);
    EXPECT_TRUE(BuildFrame(engine).worldTexts.empty());
}

// Rewards of kills close together must stay readable: a stacking caption that would
// land on another text goes a line above it; texts elsewhere or later, and every text
// of a plain style, are left where they were asked for.
TEST(FloatingTextTest, StackingCaptionsNeverOverprintEachOther) {
    FloatingTextStyle caption;
    caption.duration = 1.0f;
    caption.rise = 1.0f;
    caption.stackSpacing = 0.5f;
    // A spacing of 0 turns stacking off; everything else matches the caption style.
    FloatingTextStyle plain = caption;
    plain.stackSpacing = 0.0f;
    struct Shown {
        glm::vec3 at;
        bool stacks;
        int framesBefore;  // frames stepped before this one is shown
        float expectedY;
    };
    struct Case {
        const char* what;
        std::vector<Shown> shown;
    };
    // A blocked caption climbs in steps of 0.5 from its own height, not from its neighbour's:
    // asked for at 2.2 beside one at 2.0, it goes to 2.7. Sideways, 0.6 still collides while 1.0,
    // two spacings, is clear.
    const Case cases[] = {
        {"three at once stack up",
         {{{0, 2, 0}, true, 0, 2.0f}, {{0, 2, 0}, true, 0, 2.5f}, {{0, 2, 0}, true, 0, 3.0f}}},
        {"a near one is lifted clear",
         {{{0, 2, 0}, true, 0, 2.0f}, {{0.6f, 2.2f, 0}, true, 0, 2.7f}}},
        {"two lines sideways is clear",
         {{{0, 2, 0}, true, 0, 2.0f}, {{1.0f, 2, 0}, true, 0, 2.0f}}},
        {"plain texts never move, but a caption clears them",
         {{{0, 2, 0}, false, 0, 2.0f}, {{0, 2, 0}, true, 0, 2.5f}, {{0, 2, 0}, false, 0, 2.0f}}},
        {"one that has risen away leaves the place free",
         {{{0, 2, 0}, true, 0, 2.0f}, {{0, 2, 0}, true, 30, 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine{QuietOptions()};
        FloatingTextSystem& texts = FloatingTextSystem::Install(engine);
        for (const Shown& s : c.shown) {
            StepFrames(engine, s.framesBefore);
            texts.Show("+5", s.at, s.stacks ? caption : plain);
        }
        const RenderFrame f = BuildFrame(engine);
        // The count also proves that the earlier text is still alive in the case with 30 frames
        // between, so the place is free because it rose, not because it expired.
        ASSERT_EQ(f.worldTexts.size(), c.shown.size());
        const WorldTextDraw& last = f.worldTexts.back();
        // No step follows the last Show, so the text has not begun to rise and its height is
        // purely the placement.
        EXPECT_NEAR(last.position.y, c.shown.back().expectedY, 1e-4f);
        EXPECT_FLOAT_EQ(last.position.x, c.shown.back().at.x);
        if (c.shown.size() == 3) {
            EXPECT_NEAR(f.worldTexts[1].position.y, c.shown[1].expectedY, 1e-4f);
        }
    }
}

}  // namespace
