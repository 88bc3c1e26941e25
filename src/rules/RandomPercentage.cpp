/*
 * Draws a one-based index by adding up weights until the running range holds v: weights 20, 30, 50
 * with unit 0.4 give v = 40 and result 2.
 */
#include "rules/RandomPercentage.h"

namespace rules::RandomExtension {

int RandomPercentage(std::span<const float> percentages, float unit) {
    if (percentages.size() == 1) return 100.0f * unit > percentages[0] ? 1 : 0;
    float total = 0;
    for (float p : percentages) total += p;
    const float v = total * unit;
    float a = 0;
    for (size_t i = 0; i < percentages.size(); ++i) {
        if (a <= v && v <= a + percentages[i]) return static_cast<int>(i) + 1;
        a += percentages[i];
    }
    return 0;
}

}  // namespace rules::RandomExtension
