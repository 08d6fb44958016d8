#pragma once
// Runs fn(0) .. fn(count - 1), spread over a few threads where the platform has them
// (and one after the other where it has not). The calls must be independent of each
// other: each may only write what belongs to its own index. Returns once all are done.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

template <class F>
void ParallelFor(int count, F&& fn, int maxThreads = 8) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    maxThreads = 1;
#endif
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(std::min(cores, count), 1, std::max(maxThreads, 1));
    if (threads <= 1) {
        for (int i = 0; i < count; ++i)
            fn(i);
        return;
    }
    // Each thread takes the next index until none is left, so uneven calls even out.
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++)
            fn(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (auto& h : helpers)
        h.join();
}

}  // namespace engine
