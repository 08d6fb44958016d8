#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ParallelFor.h"

namespace {

// Every index is called exactly once, whatever the count and the number of threads.
TEST(ParallelFor, CallsEveryIndexOnce) {
    struct Case {
        int count;
        int maxThreads;
    };
    for (const Case c : {Case{0, 8}, Case{1, 8}, Case{3, 1}, Case{24, 8}, Case{1000, 4}}) {
        std::vector<int> calls(static_cast<std::size_t>(c.count), 0);
        engine::ParallelFor(
            c.count, [&](int i) { ++calls[static_cast<std::size_t>(i)]; }, c.maxThreads);
        EXPECT_EQ(calls, std::vector<int>(static_cast<std::size_t>(c.count), 1))
            << "count " << c.count << ", threads " << c.maxThreads;
    }
}

}  // namespace
