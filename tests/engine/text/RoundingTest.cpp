#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/text/Rounding.h"

using namespace engine;

namespace {

struct RoundingCase {
    float value;
    int halfEven;
    int halfAway;
    int floor;
    int truncate;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

const RoundingCase kCases[] = {
    {0.5f, 0, 1, 0, 0},
    {1.5f, 2, 2, 1, 1},
    {2.5f, 2, 3, 2, 2},
    {-0.5f, 0, -1, -1, 0},
    {-1.5f, -2, -2, -2, -1},
    {-2.5f, -2, -3, -3, -2},
    {2.4f, 2, 2, 2, 2},
    {-1.7f, -2, -2, -2, -1},
    {-0.0f, 0, 0, 0, 0},
    // Just below a half: adding 0.5 and flooring would round it up.
    {0.49999997f, 0, 0, 0, 0},
    // 2^23 + 1: adding 0.5 in float would land on the next even number.
    {8388609.0f, 8388609, 8388609, 8388609, 8388609},
    // Beyond int: clamped to its limits; NaN gives 0.
    {2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {-3.0e9f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {kInf, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {-kInf, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0},
};

TEST(RoundingTest, EachRuleRoundsHalvesAndClampsOutOfRange) {
    for (const RoundingCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.halfEven);
        EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.halfAway);
        EXPECT_EQ(FloorToInt(c.value), c.floor);
        EXPECT_EQ(TruncateToInt(c.value), c.truncate);
    }
}

}  // namespace
