#pragma once
// Value checks for command-line options with short messages: CLI11's own range checks
// print a double's or a 64-bit integer's bounds with every digit, and a plain unsigned
// option takes "-1" as a huge number.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace engine::cli {

// A whole number written in plain digits, from min to max.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max);
// A finite decimal number from min to max.
CLI::Validator Number(double min, double max);
// Anything but the empty string (an empty folder name would mean "the default").
CLI::Validator NotEmpty();

}  // namespace engine::cli
