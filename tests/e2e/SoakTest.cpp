// A short soak: random play through the driver on a few seeds, every invariant after every step,
// with the stand-in adverts and purchase dialogs shown and, on one seed, answered at once. Each
// seed is a test of its own, so that they run side by side.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Soak.h"

class Soak : public testing::TestWithParam<std::pair<uint64_t, bool>> {};

TEST_P(Soak, RandomPlayKeepsEveryInvariant) {
    SoakOptions options;
    options.seed = GetParam().first;
    options.standIns = GetParam().second;
    options.actions = 800;
    const SoakResult r = RunSoak(options);
    std::string trail;
    for (const auto& c : r.lastCommands) trail += "\n  " + c;
    EXPECT_TRUE(r.ok()) << r.failure << trail;
    EXPECT_EQ(r.actions, options.actions);
    EXPECT_FALSE(r.buttonsTapped.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak,
                         testing::Values(std::pair{uint64_t{1}, true}, std::pair{uint64_t{2}, true},
                                         std::pair{uint64_t{3}, false}));
