#pragma once
// Float-to-int rounding for amounts (incomes, prices, payouts). Each works on the float's
// exact binary value in double precision, so no step of its own adds a rounding error.
// Out of range: values beyond int's limits clamp to INT_MAX / INT_MIN (infinities too),
// and NaN gives 0, so no input reaches an undefined float-to-int conversion.
#include <climits>
#include <cmath>

namespace engine {

namespace rounding_detail {

// d must already be a whole number (or NaN / infinite).
inline int ClampToInt(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    if (d >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (d <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(d);
}

}  // namespace rounding_detail

// Nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
// Decided explicitly rather than through the floating-point environment's rounding mode.
inline int RoundHalfEven(float value) {
    const double v = value;
    const double below = std::floor(v);
    const double excess = v - below;  // exact: v and below share the float's precision
    double result = below;
    if (excess > 0.5 || (excess == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        result = below + 1.0;
    }
    return rounding_detail::ClampToInt(result);
}

// Nearest integer, halves away from zero (0.5 -> 1, -0.5 -> -1).
inline int RoundHalfAwayFromZero(float value) {
    return rounding_detail::ClampToInt(std::round(static_cast<double>(value)));
}

// Largest integer not above the value (prices are rounded down).
inline int FloorToInt(float value) {
    return rounding_detail::ClampToInt(std::floor(static_cast<double>(value)));
}

// Cut toward zero (-1.7 -> -1), as for the end-of-run coin payout.
inline int TruncateToInt(float value) {
    return rounding_detail::ClampToInt(std::trunc(static_cast<double>(value)));
}

}  // namespace engine
