/*
 * Plays parsed commands in step with the engine's frames. Each BeforeFrame call first lifts the
 * finger of an earlier tap, then serves a frame count or wait still under way, and only then takes
 * new commands from next_. Dumps, passing checks and screenshots use up no frame, so several can
 * run in one call; a tap, a press, or a count or wait that is not zero ends the call so that a
 * frame can run. A failure goes through Stop, which keeps the message for Failure().
 */
#include "engine/app/ScriptPlayer.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "engine/ui/UiPress.h"

namespace engine {
namespace {

std::string Where(const ScriptCommand& c) {
    return "script line " + std::to_string(c.line) + ": ";
}

// The top-level member of the state a check looks into ("ui" for /ui/PlayButton/text).
std::string Member(const nlohmann::json::json_pointer& pointer) {
    // Climbs until the parent is empty, which leaves one token: /ui/PlayButton/text,
    // /ui/PlayButton, /ui.
    nlohmann::json::json_pointer top = pointer;
    while (!top.empty() && !top.parent_pointer().empty())
        top = top.parent_pointer();
    return top.empty() ? std::string() : top.back();
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, StateFunction state,
                           std::ostream& out)
    : commands_(std::move(commands)), state_(std::move(state)), out_(out) {}

bool ScriptPlayer::Finished() const {
    // lifting_ stays set after the call that hands over the Up event, so a tap on the last line
    // keeps the script unfinished until the following call.
    return next_ >= commands_.size() && framesLeft_ == 0 && !waiting_ && !waitingFor_ &&
           pendingUps_.empty() && !lifting_;
}

const ScriptCommand* ScriptPlayer::FirstScreenshot() const {
    for (const ScriptCommand& c : commands_) {
        if (c.kind == ScriptCommand::Kind::Screenshot)
            return &c;
    }
    return nullptr;
}

ScriptStatus ScriptPlayer::Stop(ScriptStatus status, std::string message) {
    failure_ = std::move(message);
    return status;
}

ScriptStatus ScriptPlayer::BeforeFrame(Engine& engine, std::vector<PointerEvent>& pointers,
                                       std::string& screenshot) {
    // A tap's finger lifts in the frame after it went down, also after the last line.
    lifting_ = !pendingUps_.empty();
    // Done before any early return, so a frame count or wait cannot hold the finger down, and
    // ahead of a new tap, so the old finger lifts before the next one lands.
    pointers.insert(pointers.end(), pendingUps_.begin(), pendingUps_.end());
    pendingUps_.clear();
    if (framesLeft_ > 0) {
        --framesLeft_;
        return ScriptStatus::Running;
    }
    const double now = engine.GetTime().UnscaledTime();
    if (waiting_) {
        // The small tolerance keeps rounding in the summed time from costing one more frame.
        if (now + 1e-9 < waitUntil_)
            return ScriptStatus::Running;
        waiting_ = false;
    }
    if (const ScriptCommand* c = waitingFor_) {
        // Checked before the time, so a value that turns right just as the time runs out still
        // passes.
        const CheckResult r = Check(*c, state_(engine, Member(c->pointer)));
        if (!r.holds) {
            if (now + 1e-9 < waitUntil_)
                return ScriptStatus::Running;
            std::ostringstream waited;
            waited << c->seconds;
            return Stop(ScriptStatus::ExpectFailed, Where(*c) + c->text + " failed: actual " +
                                                        r.actual + " (after " + waited.str() +
                                                        " seconds)");
        }
        waitingFor_ = nullptr;
    }
    while (next_ < commands_.size()) {
        // next_ moves on before the command runs, so a command that returns from the switch is not
        // run again.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Dump:
                out_ << state_(engine, {})
                            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                     << std::endl;
                break;
            case ScriptCommand::Kind::Expect:
                // Sees the state before this frame runs. Right after a tap, the Down event has had
                // its frame, but the Up event has only just been queued.
                if (auto failure = CheckExpect(c, state_(engine, Member(c.pointer))))
                    return Stop(ScriptStatus::ExpectFailed, *failure);
                break;
            case ScriptCommand::Kind::WaitUntil: {
                const CheckResult r = Check(c, state_(engine, Member(c.pointer)));
                if (r.holds)
                    break;
                if (c.seconds <= 0.0)
                    return Stop(ScriptStatus::ExpectFailed,
                                Where(c) + c.text + " failed: actual " + r.actual);
                // Points into commands_, which must not change while the wait is under way.
                waitingFor_ = &c;
                waitUntil_ = now + c.seconds;
                return ScriptStatus::Running;
            }
            case ScriptCommand::Kind::Screenshot:
                screenshot = c.argument;
                break;
            case ScriptCommand::Kind::Frames:
                if (c.frames == 0)
                    break;
                // For "frames 3" this leaves 2; the next two calls count them down, and the one
                // after goes on to the next line.
                framesLeft_ = c.frames - 1;  // this frame is the first
                return ScriptStatus::Running;
            case ScriptCommand::Kind::Wait:
                waitUntil_ = now + c.seconds;
                if (c.seconds <= 0.0)
                    break;
                waiting_ = true;
                return ScriptStatus::Running;
            case ScriptCommand::Kind::Tap:
                Tap(c.point, pointers);
                return ScriptStatus::Running;
            case ScriptCommand::Kind::Press:
                return Press(engine, c, pointers);
        }
    }
    return ScriptStatus::Running;
}

ScriptStatus ScriptPlayer::Press(Engine& engine, const ScriptCommand& c,
                                 std::vector<PointerEvent>& pointers) {
    const PressPoint press = FindPressPoint(engine, c.argument);
    if (!press.ok)
        return Stop(ScriptStatus::Error, Where(c) + "press: " + press.why);
    Tap(press.point, pointers);
    return ScriptStatus::Running;
}

void ScriptPlayer::Tap(glm::vec2 at, std::vector<PointerEvent>& pointers) {
    // next_ is already past this command, so a tap on the first command gets 1001. Each command
    // gets its own id, which keeps two taps apart when one lifts in the frame where the other
    // lands, and Up repeats the id of its Down.
    const std::int64_t id = 1000 + static_cast<std::int64_t>(next_);
    pointers.push_back(PointerEvent{PointerAction::Down, id, at, false});
    pendingUps_.push_back(PointerEvent{PointerAction::Up, id, at, false});
}

}  // namespace engine
