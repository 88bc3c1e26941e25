#pragma once
// The weighted draw of the spin wheel. Pure: the caller draws the uniform value (through
// eng::Random) and passes it in, so tests and tools can walk every boundary.
#include <span>

namespace rules::RandomExtension {

// `unit` is a uniform draw from [0, 1], both ends included. Weights are non-negative.
//
// One weight p: 0 with probability p percent (v = 100 * unit; 1 when v > p, else 0).
// Otherwise v = total * unit, and the result is i + 1 for the first weight i whose range
// [a, a + percentages[i]] holds v (a value on the boundary of two weights belongs to the
// earlier one); 0 when none does (an empty list, or rounding past the last range).
// The result is one-based: the first weight yields 1.
int RandomPercentage(std::span<const float> percentages, float unit);

}  // namespace rules::RandomExtension
