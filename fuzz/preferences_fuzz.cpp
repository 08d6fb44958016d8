// The preferences parser: never throws, keeps only integers in the int range and texts,
// and what it keeps comes back unchanged through the preferences text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Preferences.h"
#include "fuzz/FuzzCheck.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Preferences::Parsed parsed = engine::Preferences::Parse(text);
    engine::Preferences memory;  // no file: nothing written
    for (const auto& [key, value] : parsed.values) {
        if (const int* i = std::get_if<int>(&value)) {
            memory.SetInt(key, *i);
        } else {
            memory.SetString(key, std::get<std::string>(value));
        }
    }
    const engine::Preferences::Parsed again = engine::Preferences::Parse(memory.ToJson());
    Check(again.problems.empty());
    Check(again.values == parsed.values);
    return 0;
}
