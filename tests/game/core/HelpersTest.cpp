/*
 * Checks the stateless game helpers by their results: random chances by frequency over many draws,
 * colours and clamping by fixed values, shared waits by address, and centring by world positions.
 * Tests that need random numbers, waits or objects build an engine first; the colour and clamp
 * test needs none.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/Helpers.h"

using namespace engine;
using namespace quadrant;

namespace {

TEST(Helpers, GetRndHasItsIntegerStepChances) {
    Engine engine{EngineOptions{.seed = 11, .logToConsole = false}};
    // The expected chances fit whole-number division: up to 50 it is one in 100/p, so 30 gives
    // 1/3; above that it is all but one in 100/(100-p), so 60 gives 100/40 = 2 and a half.
    struct Case {
        int percent;
        double chance;
    };
    // Integer steps: 60 is a half and 70 two thirds, not 0.6 and 0.7.
    for (const Case c :
         {Case{100, 1.0}, Case{150, 1.0}, Case{99, 0.99}, Case{90, 0.9}, Case{75, 0.75},
          Case{70, 2.0 / 3.0}, Case{60, 0.5}, Case{51, 0.5}, Case{50, 0.5}, Case{30, 1.0 / 3.0},
          Case{25, 0.25}, Case{1, 0.01}, Case{0, 0.0}, Case{-5, 0.0}}) {
        const int draws = 40000;
        int yes = 0;
        for (int i = 0; i < draws; ++i)
            yes += Helpers::GetRND(c.percent) ? 1 : 0;
        // Certain outcomes must hold on every draw. For the others the standard deviation is at
        // most 0.0025 over 40000 draws, so 0.012 leaves more than four of them.
        const double tolerance = (c.chance == 0.0 || c.chance == 1.0) ? 0.0 : 0.012;
        EXPECT_NEAR(static_cast<double>(yes) / draws, c.chance, tolerance)
            << "percent " << c.percent;
    }
}

TEST(Helpers, ColourTableAndFixedValue) {
    EXPECT_EQ(Helpers::GetColorTypeToColorRGB(ColorType::Magenta), glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(Helpers::GetColorTypeToColorRGB(ColorType::Blue), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Helpers::GetColorTypeToColorRGB(static_cast<ColorType>(7)), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(Helpers::FixedValue(5, 0, 3), 3);
    EXPECT_EQ(Helpers::FixedValue(-1, 0, 3), 0);
    EXPECT_EQ(Helpers::FixedValue(2, 0, 3), 2);
    // With the bounds reversed, 5 is both above 3 and below 9, so the order of the tests decides
    // the result.
    EXPECT_EQ(Helpers::FixedValue(5, 9, 3), 3) << "the upper bound is tested first";
}

TEST(Helpers, WaitsAreSharedAndRandomPointsSitAtHeightPointTwo) {
    Engine engine{EngineOptions{.logToConsole = false}};
    // Compares addresses: equal durations must share one wait object.
    EXPECT_EQ(&Helpers::GetWait(0.5f), &Helpers::GetWait(0.5f));
    EXPECT_NE(&Helpers::GetWait(0.5f), &Helpers::GetWait(0.25f));
    for (int i = 0; i < 200; ++i) {
        // The centre's height of 5 is ignored, and the radius applies in the horizontal plane
        // only.
        const glm::vec3 p = Helpers::GetRandomPoint({10, 5, -3}, 2.0f);
        EXPECT_FLOAT_EQ(p.y, 0.2f);
        EXPECT_LE(glm::length(glm::vec2(p.x - 10, p.z + 3)), 2.0f + 1e-4f);
    }
}

TEST(Helpers, CenterOnChildrenMovesOnlyTheParent) {
    Engine engine{EngineOptions{.logToConsole = false}};
    Object& parent = engine.CreateObject("p");
    Object& a = engine.CreateObject("a", &parent);
    Object& b = engine.CreateObject("b", &parent);
    a.GetTransform().SetPosition({2, 0, 0});
    b.GetTransform().SetPosition({4, 2, 0});
    // The centre is the mean of the children, (2,0,0) and (4,2,0), which gives (3,1,0). The
    // children must keep their world positions although their parent moves.
    Helpers::CenterOnChildred(parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().Position(), glm::vec3(3, 1, 0));
    EXPECT_NEAR(glm::length(a.GetTransform().Position() - glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.GetTransform().Position() - glm::vec3(4, 2, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(a.Parent(), &parent);
    Object& lonely = engine.CreateObject("lonely");
    lonely.GetTransform().SetPosition({1, 1, 1});
    Helpers::CenterOnChildred(lonely.GetTransform());
    EXPECT_EQ(lonely.GetTransform().Position(), glm::vec3(1, 1, 1)) << "no children: stays put";
}

}  // namespace
