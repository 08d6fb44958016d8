/*
 * Tests set up an engine from QuietOptions, advance it with StepFrames and gather the result with
 * BuildFrame, which needs no window or backend.
 */
#pragma once
// Shared helpers for the render tests: a quiet seeded engine, a fixed step, a frame
// built at phone size and vector comparison.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine::render_test {

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr int kWidth = 720;
inline constexpr int kHeight = 1280;

// Log output is captured instead of printed, and the fixed default seed lets random draws repeat
// from run to run.
inline EngineOptions QuietOptions(std::uint64_t seed = 7) {
    EngineOptions o;
    o.logToConsole = false;
    o.captureLog = true;
    o.seed = seed;
    return o;
}

inline RenderFrame BuildFrame(Engine& engine) {
    RenderFrame frame;
    // Install runs on each call, so a test need not set up the render system first and may build
    // many frames from one engine.
    RenderSystem::Install(engine).BuildFrame(frame, kWidth, kHeight);
    return frame;
}

inline void StepFrames(Engine& engine, int frames, float step = kStep) {
    for (int i = 0; i < frames; ++i)
        engine.Step(step);
}

template <int N>
::testing::AssertionResult VecNear(const glm::vec<N, float>& actual,
                                   const glm::vec<N, float>& expected, float tolerance = 1e-4f) {
    // The tolerance holds for each component, not for the distance, and a NaN component fails
    // because comparing it gives false.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec<N, float>(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "(";
    for (int i = 0; i < N; ++i)
        failure << actual[i] << (i + 1 < N ? ", " : "");
    failure << ") vs expected (";
    for (int i = 0; i < N; ++i)
        failure << expected[i] << (i + 1 < N ? ", " : "");
    return failure << ")";
}

}  // namespace engine::render_test
