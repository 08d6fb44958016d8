#include <gtest/gtest.h>

#include <limits>

#include "engine/text/NumberFormat.h"

using namespace engine;

namespace {

struct PatternCase {
    float value;
    const char* pattern;  // "" is the general form
    const char* expected;
};

// Sums and products are computed in float, as the game computes them, so the table
// holds the binary noise a label really receives.
const PatternCase kCases[] = {
    // "##": a loading percentage.
    {0.5f * 100.0f, "##", "50"},
    {0.004f * 100.0f, "##", ""},
    {100.0f, "##", "100"},
    {0.995f * 100.0f, "##", "100"},
    {12345.0f, "##", "12345"},
    // "#.#": enemy health and damage.
    {2.25f, "#.#", "2.3"},
    {2.0f, "#.#", "2"},
    {0.04f, "#.#", ""},
    {0.0f, "#.#", ""},
    {12.5f, "#.#", "12.5"},
    {99.96f, "#.#", "100"},
    {0.96f, "#.#", "1"},
    {0.5f, "#.#", ".5"},
    {-0.04f, "#.#", ""},
    // "#": no digit at all for a value that rounds to 0.
    {0.5f, "#", "1"},
    {-0.5f, "#", "-1"},
    {0.4f, "#", ""},
    {-0.4f, "#", ""},
    {1.0e9f, "#", "1000000000"},
    // "0": always a digit, never "-0".
    {0.4f, "0", "0"},
    {-0.4f, "0", "0"},
    {2.5f, "0", "3"},
    {-2.5f, "0", "-3"},
    // "0.##": rounds from the shown digits, not the binary expansion below the half.
    {1.005f, "0.##", "1.01"},
    {1.05f + 0.05f, "0.##", "1.1"},
    {1.1f, "0.##", "1.1"},
    {3.0f, "0.##", "3"},
    {0.145f, "0.##", "0.15"},
    {2.675f, "0.##", "2.68"},
    {9.995f, "0.##", "10"},
    {-1.005f, "0.##", "-1.01"},
    {0.001f, "0.##", "0"},
    {-0.001f, "0.##", "0"},
    // Other shapes of the same rules.
    {2.0f, "0.0", "2.0"},
    {-0.04f, "0.0", "0.0"},
    {5.0f, "00", "05"},
    {123.0f, "00", "123"},
    {0.0f, "00", "00"},
    {1.5f, "#.0#", "1.5"},
    {2.0f, "#.0#", "2.0"},
    {1.0f / 3.0f, "#.##", ".33"},
    {-1.0f / 3.0f, "0.000", "-0.333"},
    // General form: 7 significant digits, no exponent, no "-0".
    {1.05f + 0.05f, "", "1.1"},
    {8.0f + 0.1f * 3, "", "8.3"},
    {1.0f / 3.0f, "", "0.3333333"},
    {-2.0f / 3.0f, "", "-0.6666667"},
    {1.0e-5f, "", "0.00001"},
    {100.0f, "", "100"},
    {0.5f, "", "0.5"},
    {1234567.0f, "", "1234567"},
    {12345678.0f, "", "12345680"},
    {1.0e9f, "", "1000000000"},
    {0.0f, "", "0"},
    {-0.0f, "", "0"},
    {std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
    {-std::numeric_limits<float>::infinity(), "0.##", "-Infinity"},
};

TEST(NumberFormatTest, PatternsRoundAndPrintAsThePlayerReadsThem) {
    for (const PatternCase& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "value " << c.value << " pattern \"" << c.pattern << "\"");
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.expected);
        if (*c.pattern == '\0') {
            EXPECT_EQ(FormatGeneral(c.value), c.expected);
        }
    }
}

}  // namespace
