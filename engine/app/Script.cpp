/*
 * Turns script text into validated commands and evaluates their checks against a JSON state.
 * LoadScript reads the file and hands it to ParseScript, which splits each line into words,
 * branches on the first one and gives up at the first bad line with a message naming it. The two
 * checking verbs share ParseCheck, which fills in the pointer, operator and value. While the
 * script plays, Check looks the pointer up in a state and compares through Holds, and CheckExpect
 * turns a failed result into a message.
 */
#include "engine/app/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/app/Limits.h"
#include "engine/core/Storage.h"

namespace engine {
namespace {

struct Word {
    std::string text;
    std::size_t begin = 0;  // offset in the line
};

// Splits at white space and keeps each word's offset, so a caller can take the rest of the raw
// line from there. A JSON string such as "a  b" spans two words here but keeps both its blanks
// that way.
std::vector<Word> Words(const std::string& line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Trailing blanks leave begin at the end of the line and add nothing, so every word has at
        // least one character. The parsers rely on this when they read a word's first character.
        if (i > begin)
            out.push_back({line.substr(begin, i - begin), begin});
    }
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

bool ParseInt(const std::string& s, std::int64_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole word must be used up: "12x" stops at the x and is refused, and a number too large
    // for 64 bits sets ec.
    return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& s, double& out) {
    // strtod reads the C locale here; from_chars for doubles is missing on older libraries.
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The end test refuses trailing text as in "1.5s". isfinite refuses "inf" and "nan", which
    // strtod accepts, and "1e999", which overflows to infinity.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

constexpr std::array<std::pair<std::string_view, ExpectOp>, 6> kExpectOps{{
    {"==", ExpectOp::Equal},
    {"!=", ExpectOp::NotEqual},
    {"<", ExpectOp::Less},
    {"<=", ExpectOp::LessOrEqual},
    {">", ExpectOp::Greater},
    {">=", ExpectOp::GreaterOrEqual},
}};

bool ParseExpectOp(const std::string& s, ExpectOp& out) {
    for (const auto& [name, op] : kExpectOps) {
        if (s == name) {
            out = op;
            return true;
        }
    }
    return false;
}

bool IsOrdering(ExpectOp op) {
    return op != ExpectOp::Equal && op != ExpectOp::NotEqual;
}

// Parses a check (expect, wait-until) after the verb: words[1] is the pointer,
// words[2] the operator and `value` the JSON text. An error message when it is bad.
std::string ParseCheck(const std::string& verb, const std::string& usage,
                       const std::vector<Word>& words, const std::string& value, ScriptCommand& c) {
    // Must come before words[1] and words[2] are read; ParseExpect passes short lines on to be
    // refused here.
    if (words.size() < 4)
        return usage;
    const std::string& pointer = words[1].text;
    if (pointer.front() != '/')
        return verb + ": the JSON pointer must start with '/'";
    try {
        // Throws on a bad escape: '~' must be followed by 0 or 1, so "/a~2" ends in the message
        // below.
        c.pointer = nlohmann::json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
        return verb + ": '" + Shortened(pointer, 40) + "' is not a JSON pointer";
    }
    if (!ParseExpectOp(words[2].text, c.op))
        return usage + ", not '" + Shortened(words[2].text, 20) + "'";
    // With exceptions off, bad JSON gives a discarded value instead of a throw. The text runs to
    // the end of the line, so a stray extra word, as in "2 3", is refused too.
    c.value = nlohmann::json::parse(TrimRight(value), nullptr, false);
    if (c.value.is_discarded())
        return verb + ": the value is not JSON (strings need quotes)";
    // Refused while parsing, because Holds is false for any ordering that is not between two
    // numbers and the check could not succeed.
    if (IsOrdering(c.op) && !c.value.is_number())
        return verb + ": " + words[2].text + " compares numbers only";
    return {};
}

std::string ParseExpect(const std::string& raw, const std::vector<Word>& words, ScriptCommand& c) {
    const std::string usage =
        "expect takes a JSON pointer, an operator (== != < <= > >=) and a JSON value";
    const std::string value = words.size() >= 4 ? raw.substr(words[3].begin) : std::string();
    return ParseCheck("expect", usage, words, value, c);
}

// As expect, with an optional "timeout SECONDS" at the end of the line: the last two
// words, when what stands before them is a JSON value (so a string may still hold
// the word "timeout").
std::string ParseWaitUntil(const std::string& raw, const std::vector<Word>& words,
                           ScriptCommand& c) {
    const std::string usage =
        "wait-until takes a JSON pointer, an operator (== != < <= > >=), a JSON value and "
        "optionally timeout SECONDS";
    c.seconds = kDefaultWaitUntilSeconds;
    const std::size_t n = words.size();
    if (n < 4)
        return usage;
    std::string value = raw.substr(words[3].begin);
    // Six words are the least that hold a timeout: verb, pointer, operator, value, "timeout" and
    // the seconds. With five, "timeout" could only stand where the value belongs.
    if (n >= 6 && words[n - 2].text == "timeout") {
        std::string before = raw.substr(words[3].begin, words[n - 2].begin - words[3].begin);
        // For ">= 2 timeout 5" the text before is "2 ", which is JSON, so 5 becomes the limit and
        // 2 the value. For == "a timeout 5" it is an unclosed string, so the whole rest stays the
        // value and the default limit holds.
        if (nlohmann::json::accept(TrimRight(before))) {
            if (!ParseNumber(words[n - 1].text, c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxSeconds)
                return "wait-until: timeout takes a number of seconds from 0 to " +
                       std::to_string(static_cast<int>(kMaxSeconds));
            value = std::move(before);
        }
    }
    return ParseCheck("wait-until", usage, words, value, c);
}

// Numbers compare as doubles, so 2 equals 2.0. Values of different types, such as 2 and "2", are
// unequal, and an ordering between them is false rather than an error.
bool Holds(const nlohmann::json& actual, ExpectOp op, const nlohmann::json& wanted) {
    const bool numbers = actual.is_number() && wanted.is_number();
    if (!numbers) {
        // Strings, booleans, null and containers compare for equality only.
        if (op == ExpectOp::Equal)
            return actual == wanted;
        if (op == ExpectOp::NotEqual)
            return actual != wanted;
        return false;
    }
    const double a = actual.get<double>();
    const double b = wanted.get<double>();
    switch (op) {
        case ExpectOp::Equal:
            return a == b;
        case ExpectOp::NotEqual:
            return a != b;
        case ExpectOp::Less:
            return a < b;
        case ExpectOp::LessOrEqual:
            return a <= b;
        case ExpectOp::Greater:
            return a > b;
        case ExpectOp::GreaterOrEqual:
            return a >= b;
    }
    return false;
}

std::string Where(int line) {
    return "script line " + std::to_string(line) + ": ";
}

}  // namespace

std::string Shortened(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    // The dots come on top of the limit: with a limit of 80, a text of 81 characters becomes 83.
    return text.substr(0, limit) + "...";
}

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const auto words = Words(raw);
        // The empty test comes first because words[0] needs a word. Only a '#' that starts the
        // first word makes a comment; later in a line it belongs to an argument.
        if (words.empty() || words[0].text[0] == '#')
            continue;
        ScriptCommand c;
        c.line = lineNo;
        c.text = Shortened(TrimRight(raw.substr(words[0].begin)));
        const std::string& verb = words[0].text;
        const std::size_t args = words.size() - 1;
        auto arg = [&](std::size_t i) -> const std::string& { return words[i].text; };
        // Returns a copy of the result that still holds the commands parsed before the bad line,
        // so a caller must go by Ok() and not by the list. It quotes c.text, which therefore has
        // to be set first.
        auto fail = [&](const std::string& why) {
            result.error = Where(lineNo) + why + " in '" + c.text + "'";
            return result;
        };
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            // The count is tested first, here and in the other branches, since arg(1) may only be
            // read when that word exists.
            if (args != 1 || !ParseInt(arg(1), c.frames) || c.frames < 0 || c.frames > kMaxFrames)
                return fail("frames takes one whole number of frames from 0 to " +
                            std::to_string(kMaxFrames));
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (args != 1 || !ParseNumber(arg(1), c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxSeconds)
                return fail("wait takes a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxSeconds)));
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            double x = 0;
            double y = 0;
            const auto onScreen = [](double v) { return v >= 0 && v <= kMaxPixel; };
            if (args != 2 || !ParseNumber(arg(1), x) || !ParseNumber(arg(2), y) || !onScreen(x) ||
                !onScreen(y))
                return fail("tap takes two pixel coordinates X Y from 0 to " +
                            std::to_string(static_cast<int>(kMaxPixel)));
            c.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "press") {
            c.kind = ScriptCommand::Kind::Press;
            // Words are split at blanks, so a name containing one counts as two arguments and is
            // refused.
            if (args != 1)
                return fail("press takes one object name");
            c.argument = arg(1);
        } else if (verb == "dump") {
            c.kind = ScriptCommand::Kind::Dump;
            if (args != 0)
                return fail("dump takes no arguments");
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            if (const std::string why = ParseExpect(raw, words, c); !why.empty())
                return fail(why);
        } else if (verb == "wait-until") {
            c.kind = ScriptCommand::Kind::WaitUntil;
            if (const std::string why = ParseWaitUntil(raw, words, c); !why.empty())
                return fail(why);
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (args != 1)
                return fail("screenshot takes one file name");
            c.argument = arg(1);
        } else {
            return fail("unknown command '" + Shortened(verb, 40) + "'");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

ScriptParseResult LoadScript(const std::string& path) {
    ScriptParseResult r;
    std::error_code ec;
    // Tested first to give a folder its own message. With ec a missing path yields false instead
    // of throwing, and the read below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        r.error = "the script '" + path + "' is a folder, not a file";
        return r;
    }
    const auto text = ReadWholeFile(path);
    if (!text) {
        r.error = "cannot read script file '" + path + "'";
        return r;
    }
    return ParseScript(*text);
}

CheckResult Check(const ScriptCommand& check, const nlohmann::json& state) {
    CheckResult r;
    r.actual = "missing";
    try {
        // A pointer that leads nowhere leaves holds false, so even a != check fails on a missing
        // value.
        if (state.contains(check.pointer)) {
            const nlohmann::json& value = state.at(check.pointer);
            // Invalid UTF-8 is replaced because dump would otherwise throw, and the catch below
            // would leave an existing value reported as missing.
            r.actual =
                Shortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            r.holds = Holds(value, check.op, check.value);
        }
    } catch (const nlohmann::json::exception&) {
        // An array index too large to represent: nothing is there.
    }
    return r;
}

std::optional<std::string> CheckExpect(const ScriptCommand& expect, const nlohmann::json& state) {
    const CheckResult r = Check(expect, state);
    if (r.holds)
        return std::nullopt;
    return Where(expect.line) + expect.text + " failed: actual " + r.actual;
}

}  // namespace engine
