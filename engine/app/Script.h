#pragma once
// Automation scripts: one command a line, run against the live game through the same
// input path a person uses.
//   frames N          run N frames (N up to 100000000)
//   wait SECONDS      run until that many (unscaled) seconds have passed (up to a day)
//   tap X Y           a finger down at window pixel (X, Y), lifted a frame later
//   press NAME        tap the centre of a control of the dump's "ui" member: a button,
//                     a toggle (which flips), a slider (set to its middle), or a window
//                     (its close control). The control must be visible, interactable
//                     and on top at its centre: otherwise the script stops with exit
//                     code 2 and says why (hidden, in a closed window, off screen, not
//                     interactable, covered by another element). A name that is not
//                     listed there falls back to the active widget object of that name.
//   dump              print one JSON line with the state of the game
//   expect POINTER OP VALUE
//                     check the state a dump would print: POINTER is a JSON pointer
//                     into it (/scene, /game/wave, /ui/PlayButton/interactable), OP one
//                     of == != < <= > >=, VALUE a JSON value (2, "GameScene", true).
//                     Numbers compare as numbers; strings, booleans, null, arrays and
//                     objects only with == and !=. A failed check stops the script
//                     with exit code 1.
//   wait-until POINTER OP VALUE [timeout SECONDS]
//                     run frames until the check holds (at once if it already does),
//                     for at most SECONDS of unscaled time (30 unless given; up to a
//                     day). When time runs out it fails like expect, with exit code 1
//                     and the value last seen.
//   screenshot FILE   write the next drawn frame as PNG (window mode)
// Blank lines and lines starting with '#' are skipped. A line that does not parse, or
// a press that cannot be made, stops the script with exit code 2.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ExpectOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, Press, Dump, Expect, WaitUntil, Screenshot };
    Kind kind = Kind::Frames;
    std::int64_t frames = 0;
    double seconds = 0.0;  // wait: how long; wait-until: the timeout
    glm::vec2 point{0.0f};
    std::string argument;  // press: object name; screenshot: file
    // expect and wait-until: where to look, how to compare, and with what
    nlohmann::json::json_pointer pointer;
    ExpectOp op = ExpectOp::Equal;
    nlohmann::json value;
    std::string text;  // the command as written (shortened), for messages
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when the whole script is valid
    bool Ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);
// Reads and parses a script file; a missing file or a folder is an error.
ScriptParseResult LoadScript(const std::string& path);

// How long wait-until waits when its line gives no timeout.
inline constexpr double kDefaultWaitUntilSeconds = 30.0;

// An expect or wait-until check against a state dump: whether it holds, and the value
// found (as JSON, or "missing"), shortened.
struct CheckResult {
    bool holds = false;
    std::string actual;
};
CheckResult Check(const ScriptCommand& check, const nlohmann::json& state);

// Checks an expect command against a state dump: nothing when it holds, else the
// message "script line N: expect ... failed: actual X" (X as JSON, or "missing").
std::optional<std::string> CheckExpect(const ScriptCommand& expect, const nlohmann::json& state);

// Text cut to at most `limit` characters, with "..." when cut: long script lines and
// names are never echoed whole.
std::string Shortened(const std::string& text, std::size_t limit = 80);

}  // namespace engine
