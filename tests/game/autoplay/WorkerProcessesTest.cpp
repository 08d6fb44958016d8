#include "game/autoplay/WorkerProcesses.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/autoplay/Simulator.h"

namespace quadrant {
namespace {

// Results come back in job order whatever the worker count, also results larger than
// a pipe holds at once.
TEST(WorkerProcesses, ResultsComeBackInJobOrderForAnyWorkerCount) {
    const auto job = [](int i) {
        return std::to_string(i) + std::string(i == 3 ? 200000 : 3, 'x');
    };
    const std::vector<std::string> expected = RunInWorkers(7, 1, job);
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(expected[2], "2xxx");
    for (int workers : {2, 3, 16}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(RunInWorkers(7, workers, job), expected);
    }
    EXPECT_TRUE(RunInWorkers(0, 4, job).empty());
}

// A worker that dies has its job done again in this process.
TEST(WorkerProcesses, AJobWhoseWorkerDiesIsRunAgainHere) {
    if (!WorkerProcessesAvailable())
        GTEST_SKIP() << "no worker processes on this platform";
    const pid_t parent = getpid();
    const auto job = [parent](int i) {
        if (i == 1 && getpid() != parent)
            _exit(3);
        return std::string(1, static_cast<char>('a' + i));
    };
    EXPECT_EQ(RunInWorkers(3, 3, job), (std::vector<std::string>{"a", "b", "c"}));
}

// The simulator's table does not depend on how many runs go side by side.
TEST(WorkerProcesses, TheSimulatorsTableIsTheSameWithOneWorkerOrMany) {
    SimulationOptions options;
    options.runs = 2;
    options.seed = 5;
    options.waveCap = 1;
    options.jobs = 1;
    const std::string one = FormatSimulation(Simulate(options), options);
    options.jobs = 4;
    EXPECT_EQ(FormatSimulation(Simulate(options), options), one);
}

}  // namespace
}  // namespace quadrant
