// The automation script parser: any text parses or gives an error, never a crash; a
// parsed script's commands have sane counts and waits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/Script.h"
#include "fuzz/FuzzCheck.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::ScriptParseResult result = engine::ParseScript(text);
    if (!result.Ok()) {
        return 0;
    }
    for (const engine::ScriptCommand& c : result.commands) {
        Check(c.line >= 1);
        Check(c.frames >= 0);
        Check(std::isfinite(c.seconds) && c.seconds >= 0.0);
    }
    return 0;
}
