#pragma once
// Plays an automation script (see Script.h) between the frames of a running engine:
// it turns taps and presses into pointer events for the coming frames, prints dumps,
// checks expectations and tells the loop how many frames to run.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Script.h"
#include "engine/core/Engine.h"

namespace engine {

enum class ScriptStatus { Running, ExpectFailed, Error };

class ScriptPlayer {
public:
    // `state` makes what a dump prints (all of it, for an empty name) and what a check
    // reads (the one top-level member it looks into); dumps go to `out`.
    using StateFunction = std::function<nlohmann::json(Engine&, std::string_view only)>;
    ScriptPlayer(std::vector<ScriptCommand> commands, StateFunction state, std::ostream& out);

    bool Finished() const;

    // The first screenshot command, if any: it needs a window.
    const ScriptCommand* FirstScreenshot() const;

    // Called before each frame; adds this frame's pointer events and sets `screenshot`
    // when a command asks for the next drawn frame. Anything but Running stops the
    // script; Failure() then says why.
    ScriptStatus BeforeFrame(Engine& engine, std::vector<PointerEvent>& pointers,
                             std::string& screenshot);

    // "script line N: ..." for the command that stopped the script.
    const std::string& Failure() const { return failure_; }

private:
    ScriptStatus Stop(ScriptStatus status, std::string message);
    // Adds the press's tap, or stops the script with the reason it cannot be made.
    ScriptStatus Press(Engine& engine, const ScriptCommand& c, std::vector<PointerEvent>& pointers);
    void Tap(glm::vec2 at, std::vector<PointerEvent>& pointers);

    std::vector<ScriptCommand> commands_;
    StateFunction state_;
    std::ostream& out_;
    std::size_t next_ = 0;
    std::int64_t framesLeft_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0.0;
    const ScriptCommand* waitingFor_ = nullptr;  // a wait-until under way
    std::vector<PointerEvent> pendingUps_;
    bool lifting_ = false;  // this frame lifts a tap's finger
    std::string failure_;
};

}  // namespace engine
