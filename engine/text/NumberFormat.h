#pragma once
// Number texts as the player sees them: the general form of a float and the small
// digit-place patterns ("##", "#.#", "#", "0", "0.##", ...) used by labels.
// Always invariant: "." as the decimal point, no digit grouping, whatever the locale.
#include <string>
#include <string_view>

namespace engine {

// The general text of a float: its 7 significant digits with trailing zeros dropped,
// always in plain positional form (never an exponent), "-" only before a non-zero
// value. Non-finite values print as "NaN", "Infinity" and "-Infinity".
std::string FormatGeneral(float value);

// Formats a value with a pattern of digit places: "0" always prints a digit, "#" prints
// one only when significant, "." marks the decimal point; other characters are ignored.
// - Rounds half away from zero to the pattern's decimal places, starting from the
//   value's general (7-significant-digit) text, so 0.145f under "0.##" reads "0.15".
// - The integer part prints all its digits; the places from the first integer "0" to
//   the point set the minimum width ("00" prints 5 as "05"). With no integer "0" a
//   zero integer part prints nothing: 0.5 under "#.#" reads ".5".
// - Decimal places up to the last decimal "0" are kept, later ones drop trailing zeros.
// - So under a pattern without any "0" place a value that rounds to 0 prints as "".
// - "-" appears only when a non-zero digit is printed.
// A pattern with no digit places (the empty one included) gives FormatGeneral.
std::string FormatPattern(float value, std::string_view pattern);

}  // namespace engine
