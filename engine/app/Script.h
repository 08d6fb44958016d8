#pragma once
// Automation scripts: one command a line, run against the live game through the same
// input path a person uses.
//   frames N          run N frames
//   wait SECONDS      run until that many (unscaled) seconds have passed
//   tap X Y           a finger down at window pixel (X, Y), lifted a frame later
//   press NAME        tap the centre of the active widget object called NAME
//   dump              print one JSON line with the state of the game
//   screenshot FILE   write the next drawn frame as PNG (window mode)
// Blank lines and lines starting with '#' are skipped.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, Press, Dump, Screenshot } kind = Kind::Frames;
    std::int64_t frames = 0;
    double seconds = 0.0;
    glm::vec2 point{0.0f};
    std::string argument;  // press: object name; screenshot: file
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when the whole script is valid
    bool Ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);
// Reads and parses a script file; a missing file is an error.
ScriptParseResult LoadScript(const std::string& path);

}  // namespace engine
