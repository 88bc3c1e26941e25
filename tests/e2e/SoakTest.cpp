// A short soak: random play through the driver on a few seeds, every invariant after every step.
#include <gtest/gtest.h>

#include <string>

#include "Soak.h"

TEST(Soak, RandomPlayKeepsEveryInvariant) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SoakOptions options;
        options.seed = seed;
        options.actions = 800;
        const SoakResult r = RunSoak(options);
        std::string trail;
        for (const auto& c : r.lastCommands) trail += "\n  " + c;
        EXPECT_TRUE(r.ok()) << "seed " << seed << ": " << r.failure << trail;
        EXPECT_EQ(r.actions, options.actions);
        EXPECT_FALSE(r.buttonsTapped.empty());
    }
}
