/*
 * Checks the colour arithmetic behind readable text: luminance, the contrast ratio of two colours,
 * and the blending of a translucent colour over an opaque one. The expected values are known
 * figures or simple mixes.
 */
#include "engine/ui/ColorContrast.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Reference figures of the guidelines' formula.
TEST(ColorContrastTest, MatchesTheGuidelinesFigures) {
    const struct {
        const char* name;
        glm::vec3 a, b;
        float ratio;
    } cases[] = {
        {"black on white", glm::vec3(0), glm::vec3(1), 21.0f},
        {"a colour on itself", {0.2f, 0.5f, 0.9f}, {0.2f, 0.5f, 0.9f}, 1.0f},
        {"grey 777777 on white, just under 4.5", glm::vec3(0x77 / 255.0f), glm::vec3(1), 4.48f},
        {"pure red on black", {1, 0, 0}, glm::vec3(0), 5.25f},
        {"pure blue on white", {0, 0, 1}, glm::vec3(1), 8.59f},
    };
    // The lighter colour is the numerator whichever comes first, so swapping the arguments changes
    // nothing; white and black give 1.05 / 0.05 = 21.
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f) << c.name;
        EXPECT_FLOAT_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a)) << c.name;
    }
    EXPECT_FLOAT_EQ(RelativeLuminance(glm::vec3(1)), 1.0f);
    EXPECT_FLOAT_EQ(RelativeLuminance(glm::vec3(0)), 0.0f);
    // Green weighs most: the eye sees it brightest.
    EXPECT_GT(RelativeLuminance({0, 1, 0}), RelativeLuminance({1, 0, 1}));
}

TEST(ColorContrastTest, TranslucentColoursBlendOverWhatIsBehind) {
    EXPECT_EQ(Over({1, 1, 1, 1}, glm::vec3(0)), glm::vec3(1));
    EXPECT_EQ(Over({1, 1, 1, 0}, glm::vec3(0.25f)), glm::vec3(0.25f));
    // Each channel is mixed by alpha: red is 1 * 0.5 + 0 * 0.5, blue is 0 * 0.5 + 1 * 0.5.
    const glm::vec3 half = Over({1, 0, 0, 0.5f}, {0, 0, 1});
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.z, 0.5f);
}

}  // namespace
}  // namespace engine
