#pragma once
// A headless engine with the user-interface service, one portrait canvas, and helpers
// to build widgets and to drive pointers through the engine's input like a platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace uitest {

inline constexpr float kStep = 1.0f / 60.0f;

inline engine::EngineOptions QuietOptions() {
    engine::EngineOptions o;
    o.logToConsole = false;
    o.captureLog = true;
    o.seed = 11;
    return o;
}

inline engine::PointerEvent Pointer(engine::PointerAction action, glm::vec2 at,
                                    std::int64_t id = 1) {
    engine::PointerEvent e;
    e.action = action;
    e.id = id;
    e.position = at;
    e.isMouse = id == engine::kMousePointerId;
    return e;
}
inline engine::PointerEvent Down(glm::vec2 at, std::int64_t id = 1) {
    return Pointer(engine::PointerAction::Down, at, id);
}
inline engine::PointerEvent Move(glm::vec2 at, std::int64_t id = 1) {
    return Pointer(engine::PointerAction::Move, at, id);
}
inline engine::PointerEvent Up(glm::vec2 at, std::int64_t id = 1) {
    return Pointer(engine::PointerAction::Up, at, id);
}
inline engine::PointerEvent Cancel(glm::vec2 at, std::int64_t id = 1) {
    return Pointer(engine::PointerAction::Cancel, at, id);
}

class UiTest : public ::testing::Test {
protected:
    engine::Engine engine{QuietOptions()};
    engine::UiSystem& ui = engine::UiSystem::Install(engine);
    engine::Object& root = engine.CreateObject("canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();

    // A widget of type T on a new object under `parent` (the canvas by default).
    template <class T, class... A>
    T& Make(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            engine::Object* parent = nullptr, A&&... args) {
        engine::Object& o = engine.CreateObject(name, parent ? parent : &root);
        T& w = o.AddComponent<T>(std::forward<A>(args)...);
        w.Place(anchor, position, size);
        return w;
    }

    void Step(const std::vector<engine::PointerEvent>& events = {}) { engine.Step(kStep, events); }
    void StepSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep)
            Step();
    }
    // A press and release at one point; the release is seen the frame after the press.
    void Tap(glm::vec2 at, std::int64_t id = 1) {
        Step({Down(at, id), Up(at, id)});
        Step();
    }
};

inline void ExpectRectNear(const engine::UiRect& got, const engine::UiRect& want,
                           float tol = 1e-3f) {
    EXPECT_NEAR(got.min.x, want.min.x, tol);
    EXPECT_NEAR(got.min.y, want.min.y, tol);
    EXPECT_NEAR(got.max.x, want.max.x, tol);
    EXPECT_NEAR(got.max.y, want.max.y, tol);
}

}  // namespace uitest
