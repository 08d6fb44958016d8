/*
 * Turns script text into a list of commands, one line at a time, splitting lines at whitespace.
 * The first word picks the command, and the words after it are counted and converted before the
 * command is stored with its line number. The first bad line ends the parse with an error, so the
 * list is complete only when Ok() is true.
 */
#include "engine/app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Storage.h"

namespace engine {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The whole word must be digits with an optional minus: "12x" stops before the end and fails, and
// a value too big for 64 bits comes back as an error code.
bool ParseInt(const std::string& s, std::int64_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& s, double& out) {
    // strtod reads the C locale here; from_chars for doubles is missing on older libraries.
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string Where(int line) {
    return "script line " + std::to_string(line) + ": ";
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Words() would skip the '\r' anyway; dropping it keeps the line quoted in error messages
        // clean.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const auto words = Words(raw);
        // Extracted words are never empty, so words[0][0] exists once the list is not empty. A '#'
        // later in a line is an ordinary word and counts as an argument.
        if (words.empty() || words[0][0] == '#')
            continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = words[0];
        const std::size_t args = words.size() - 1;
        // Returns a copy of the result, so commands from earlier lines stay in it beside the
        // error.
        auto fail = [&](const std::string& why) {
            result.error = Where(lineNo) + why + " in '" + raw + "'";
            return result;
        };
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            // The count is tested first, so words[1] is read only when it exists.
            if (args != 1 || !ParseInt(words[1], c.frames) || c.frames < 0)
                return fail("frames takes one whole number of frames (0 or more)");
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (args != 1 || !ParseNumber(words[1], c.seconds) || c.seconds < 0)
                return fail("wait takes a number of seconds (0 or more)");
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            double x = 0;
            double y = 0;
            if (args != 2 || !ParseNumber(words[1], x) || !ParseNumber(words[2], y) || x < 0 ||
                y < 0)
                return fail("tap takes two pixel coordinates X Y (0 or more)");
            c.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "press") {
            c.kind = ScriptCommand::Kind::Press;
            if (args != 1)
                return fail("press takes one object name");
            // Names are single words: "press Big Button" has two arguments and is refused.
            c.argument = words[1];
        } else if (verb == "dump") {
            c.kind = ScriptCommand::Kind::Dump;
            if (args != 0)
                return fail("dump takes no arguments");
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (args != 1)
                return fail("screenshot takes one file name");
            c.argument = words[1];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

ScriptParseResult LoadScript(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text) {
        ScriptParseResult r;
        r.error = "cannot read script file '" + path + "'";
        return r;
    }
    return ParseScript(*text);
}

}  // namespace engine
