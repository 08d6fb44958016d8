/*
 * Checks how scenes replace one another, using two tiny scenes that each create one object and
 * count how often they are built. The fixture loads the first scene at once, so each test starts
 * with one build and one load notice already recorded. Later loads are requested and take effect
 * at the end of a Step, or after several Steps when asynchronous.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace enginetest;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().SetBuildList({
            {"First",
             [this](Engine& e) {
                 e.CreateObject("first-object");
                 ++builds[0];
             }},
            {"Second",
             [this](Engine& e) {
                 e.CreateObject("second-object");
                 ++builds[1];
             }},
        });
        // Subscribed before LoadNow, so the initial load is recorded and "First" heads the list.
        engine.Scenes().SceneLoaded.Subscribe(
            [this](const SceneInfo& s) { loaded.push_back(s.name); });
        engine.Scenes().LoadNow(0);
    }
    Engine engine{QuietOptions()};
    int builds[2] = {0, 0};
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, LoadReplacesSceneAtEndOfFrameAndKeepsPersistentObjects) {
    Object& keeper = engine.CreateObject("keeper");
    // Not marked as persistent itself; it must survive because its parent is kept.
    engine.CreateObject("keeper-child", &keeper);
    engine.KeepAcrossLoads(keeper);
    Ref<Object> firstObject(engine.Find("first-object"));
    engine.Scenes().LoadScene("Second");
    EXPECT_TRUE(firstObject) << "the change waits for the end of the frame";
    engine.Step(kStep);
    EXPECT_FALSE(firstObject);
    EXPECT_NE(engine.Find("second-object"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("keeper-child"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "Second");
    EXPECT_EQ(engine.Scenes().ActiveScene().buildIndex, 1);
    EXPECT_THAT(loaded, ::testing::ElementsAre("First", "Second"));
}

TEST_F(SceneTest, LaterLoadRequestInAFrameWins) {
    engine.Scenes().LoadScene("Second");
    engine.Scenes().LoadScene("First");
    engine.Step(kStep);
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "First");
    EXPECT_EQ(builds[1], 0);
    // One build comes from the fixture and one from this request, so asking for the scene that is
    // already active rebuilds it. The replaced request for "Second" builds nothing.
    EXPECT_EQ(builds[0], 2);
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFramesThenActivates) {
    engine.Scenes().SetAsyncLoadFrames(4);
    auto op = engine.Scenes().LoadSceneAsync("Second");
    std::vector<float> progress;
    while (!op->IsDone()) {
        engine.Step(kStep);
        progress.push_back(op->Progress());
        // Bounds the loop, so that an operation that never finishes fails the test instead of
        // hanging it.
        ASSERT_LT(progress.size(), 10u);
    }
    // Each frame adds a quarter; these fractions are exact in binary, so comparing floats for
    // equality works.
    EXPECT_THAT(progress, ::testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "Second");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorLineAndNoChange) {
    engine.Scenes().LoadScene("Nowhere");
    engine.Step(kStep);
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "First");
    // Relies on QuietOptions capturing the log in memory.
    EXPECT_EQ(engine.GetLog().Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
