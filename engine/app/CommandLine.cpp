/*
 * Builds the checks that CLI11 runs on option values. Each factory returns a validator whose
 * lambda leaves the input unchanged and answers with an empty string to accept it or a message to
 * refuse it. The limits are captured by value, so a validator can outlive the call that made it.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::cli {
namespace {

// A bad value is echoed back, but never a whole pasted paragraph of it.
std::string Echo(const std::string& input) {
    constexpr std::size_t kMax = 40;
    // Forty characters pass whole; forty-one become the first forty and "...".
    return "'" + (input.size() <= kMax ? input : input.substr(0, kMax) + "...") + "'";
}

// A stream drops trailing zeros, so 0.5 reads "0.5" where std::to_string would give "0.500000".
std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max) {
    const std::string bounds = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, bounds](std::string& input) -> std::string {
            std::uint64_t value = 0;
            const char* end = input.data() + input.size();
            // from_chars takes no sign, so "-1" fails here instead of wrapping around.
            const auto [ptr, ec] = std::from_chars(input.data(), end, value);
            // For "12x" parsing stops at the x, so ptr != end refuses it; a value too big for 64
            // bits sets ec.
            if (input.empty() || ec != std::errc() || ptr != end || value < min || value > max)
                return "expected a whole number from " + bounds + ", got " + Echo(input);
            return {};
        },
        "in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
}

CLI::Validator Number(double min, double max) {
    const std::string bounds = FormatNumber(min) + " to " + FormatNumber(max);
    return CLI::Validator(
        [min, max, bounds](std::string& input) -> std::string {
            char* end = nullptr;
            // end stays null for empty input, so the test below checks empty() first. "1e999"
            // overflows to infinity and fails isfinite.
            const double value = input.empty() ? 0.0 : std::strtod(input.c_str(), &end);
            // The negated comparisons turn NaN away too.
            if (input.empty() || end != input.c_str() + input.size() || !std::isfinite(value) ||
                !(value >= min) || !(value <= max))
                return "expected a number from " + bounds + ", got " + Echo(input);
            return {};
        },
        "in [" + FormatNumber(min) + ", " + FormatNumber(max) + "]");
}

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            return input.empty() ? std::string("must not be empty") : std::string();
        },
        "");
}

}  // namespace engine::cli
