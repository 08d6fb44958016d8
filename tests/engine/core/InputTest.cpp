#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace enginetest;

namespace {

// Focus loss and the back action reported between two frames hold for exactly the
// next frame, however often they were reported, and each on its own.
TEST(InputTest, PlatformSignalsHoldForTheNextFrameOnly) {
    Engine e(QuietOptions());
    Input& input = e.GetInput();
    e.Step(kStep);
    EXPECT_FALSE(input.FocusLost());
    EXPECT_FALSE(input.BackPressed());

    input.ReportFocusLost();
    input.ReportFocusLost();
    EXPECT_FALSE(input.FocusLost()) << "not before the frame";
    e.Step(kStep);
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.BackPressed());
    e.Step(kStep);
    EXPECT_FALSE(input.FocusLost());

    input.ReportBackPressed();
    e.Step(kStep);
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.FocusLost());
    e.Step(kStep);
    EXPECT_FALSE(input.BackPressed());
}

}  // namespace
