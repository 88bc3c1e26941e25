// A short soak: random play through the driver on a few seeds, every invariant after every step,
// with the stand-in adverts and purchase dialogs shown and, on one seed, answered at once.
#include <gtest/gtest.h>

#include <string>

#include "Soak.h"

TEST(Soak, RandomPlayKeepsEveryInvariant) {
    for (const auto& [seed, standIns] : {std::pair{1u, true}, {2u, true}, {3u, false}}) {
        SoakOptions options;
        options.seed = seed;
        options.actions = 800;
        options.standIns = standIns;
        const SoakResult r = RunSoak(options);
        std::string trail;
        for (const auto& c : r.lastCommands) trail += "\n  " + c;
        EXPECT_TRUE(r.ok()) << "seed " << seed << ": " << r.failure << trail;
        EXPECT_EQ(r.actions, options.actions);
        EXPECT_FALSE(r.buttonsTapped.empty());
    }
}
