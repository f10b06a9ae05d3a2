#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

// Server values are arbitrary: these narrow and convert them by clamping to the target's
// range, where a plain cast would wrap or be undefined.

// The integer in T's range nearest to value.
template <std::integral T, std::integral Wide>
constexpr T saturate(Wide value) {
    if (std::cmp_less(value, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// value truncated toward zero, clamped to T's range; NaN gives 0.
template <std::integral T, std::floating_point F>
T truncateSaturated(F value) {
    if (std::isnan(value)) return 0;
    // The lower bound is a power of two, exact in any floating type; the upper one rounds to
    // itself or one above, so every value below it casts.
    if (value <= static_cast<F>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<F>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// -value, with the one value that has no negation in T giving T's maximum.
template <std::signed_integral T>
constexpr T saturatingNegate(T value) {
    return value == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : static_cast<T>(-value);
}

// a + b, clamped to T's range.
template <std::signed_integral T>
constexpr T saturatingAdd(T a, T b) {
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a - b, clamped to T's range.
template <std::signed_integral T>
constexpr T saturatingSubtract(T a, T b) {
    T difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}
