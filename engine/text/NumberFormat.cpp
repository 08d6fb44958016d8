#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Single precision holds a little over 7 decimal digits; showing exactly 7 hides the
// binary noise of sums like 1.05f + 0.05f.
constexpr int kSignificantDigits = 7;

// A finite value as the exact digits of its general text.
struct DecimalText {
    bool negative = false;
    std::string integer;   // no leading zeros, empty when below 1
    std::string fraction;  // digits after the point
};

// The shape of a pattern, counted in digit places.
struct PatternShape {
    std::size_t places = 0;
    std::size_t minInteger = 0;
    std::size_t decimals = 0;
    std::size_t minDecimals = 0;
};

bool IsPlace(char c) {
    return c == '0' || c == '#';
}

std::size_t CountPlaces(std::string_view part) {
    std::size_t count = 0;
    for (char c : part) {
        count += IsPlace(c) ? 1 : 0;
    }
    return count;
}

PatternShape ParsePattern(std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    const std::string_view integer = pattern.substr(0, point);
    const std::string_view decimal =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    PatternShape shape;
    shape.decimals = CountPlaces(decimal);
    shape.places = CountPlaces(integer) + shape.decimals;
    const std::size_t firstZero = integer.find('0');
    if (firstZero != std::string_view::npos) {
        shape.minInteger = CountPlaces(integer.substr(firstZero));
    }
    const std::size_t lastZero = decimal.rfind('0');
    if (lastZero != std::string_view::npos) {
        shape.minDecimals = CountPlaces(decimal.substr(0, lastZero + 1));
    }
    return shape;
}

void TrimTrailingZeros(std::string& digits, std::size_t keep) {
    while (digits.size() > keep && digits.back() == '0') {
        digits.pop_back();
    }
}

// printf gives the correctly rounded 7 significant digits; they are then laid out in
// positional form by hand so no exponent and no locale decimal point can leak in.
DecimalText ToDecimalText(float value) {
    DecimalText text;
    text.negative = std::signbit(value);
    if (value == 0.0f) {
        return text;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                  std::fabs(static_cast<double>(value)));
    // buffer reads "d<point>dddddde<exponent>"; the point is skipped by position.
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, kSignificantDigits - 1);
    const int integerCount = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    if (integerCount <= 0) {
        text.fraction = std::string(static_cast<std::size_t>(-integerCount), '0') + digits;
    } else if (static_cast<std::size_t>(integerCount) >= digits.size()) {
        text.integer = digits + std::string(integerCount - digits.size(), '0');
    } else {
        text.integer = digits.substr(0, integerCount);
        text.fraction = digits.substr(integerCount);
    }
    TrimTrailingZeros(text.fraction, 0);
    return text;
}

// Adds one unit in the last kept place, carrying into the integer part as needed.
void IncrementLastPlace(DecimalText& text) {
    std::string all = text.integer + text.fraction;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') {
        all[--i] = '0';
    }
    if (i == 0) {
        all.insert(all.begin(), '1');
    } else {
        ++all[i - 1];
    }
    const std::size_t integerCount = all.size() - text.fraction.size();
    text.integer = all.substr(0, integerCount);
    text.fraction = all.substr(integerCount);
}

// Half away from zero on the decimal digits: the sign is kept aside, so rounding the
// magnitude up on a first dropped digit of 5 or more is exactly that rule.
void RoundToDecimals(DecimalText& text, std::size_t decimals) {
    if (text.fraction.size() <= decimals) {
        return;
    }
    const bool up = text.fraction[decimals] >= '5';
    text.fraction.resize(decimals);
    if (up) {
        IncrementLastPlace(text);
    }
}

bool HasNonZeroDigit(const DecimalText& text) {
    const auto nonZero = [](const std::string& s) {
        return s.find_first_not_of('0') != std::string::npos;
    };
    return nonZero(text.integer) || nonZero(text.fraction);
}

std::string Join(const DecimalText& text) {
    std::string out = text.negative && HasNonZeroDigit(text) ? "-" : "";
    out += text.integer;
    if (!text.fraction.empty()) {
        out += '.';
        out += text.fraction;
    }
    return out;
}

// Returns true and sets out when the value has no digits to show.
bool FormatNonFinite(float value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
    } else if (std::isinf(value)) {
        out = value < 0.0f ? "-Infinity" : "Infinity";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string FormatGeneral(float value) {
    std::string out;
    if (FormatNonFinite(value, out)) {
        return out;
    }
    DecimalText text = ToDecimalText(value);
    if (text.integer.empty()) {
        text.integer.assign(1, '0');
    }
    return Join(text);
}

std::string FormatPattern(float value, std::string_view pattern) {
    const PatternShape shape = ParsePattern(pattern);
    std::string out;
    if (shape.places == 0) {
        return FormatGeneral(value);
    }
    if (FormatNonFinite(value, out)) {
        return out;
    }
    DecimalText text = ToDecimalText(value);
    RoundToDecimals(text, shape.decimals);
    TrimTrailingZeros(text.fraction, shape.minDecimals);
    text.fraction.resize(std::max(text.fraction.size(), shape.minDecimals), '0');
    if (text.integer.size() < shape.minInteger) {
        text.integer.insert(0, shape.minInteger - text.integer.size(), '0');
    }
    return Join(text);
}

}  // namespace engine
