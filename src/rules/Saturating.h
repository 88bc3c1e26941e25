#pragma once
// Sums and products of money, boosters and stamps that stop at their type's bounds instead of
// wrapping round: stored values come from outside (a file edited by hand, a damaged record), and
// a balance of INT_MAX plus a prize is still INT_MAX, never a negative number.
#include <cstdint>
#include <limits>

namespace rules {

template <class Int>
constexpr Int SaturatingAdd(Int a, Int b) {
    Int out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

template <class Int>
constexpr Int SaturatingMul(Int a, Int b) {
    Int out{};
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) == (b < 0) ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace rules
