// Toasts through the driver: the showcase scene's toast button floats one up, the snapshot lists
// it while it is on screen, and it is gone once it has faded.
#include <gtest/gtest.h>

#include "DriverProcess.h"

TEST(ToastStory, ATappedToastShowsInTheSnapshotUntilItFades) {
    e2e::DriverProcess p({"--seed", "1"});
    p.Send("start PresetsDemo\nwait 0.5\ntap btnToast\nwait 0.5");
    nlohmann::json s = p.State();
    ASSERT_EQ(s["toasts"].size(), 1u) << s.dump();
    EXPECT_EQ(s["toasts"][0], "Buy Success!");
    p.Send("wait 1");
    EXPECT_TRUE(p.State()["toasts"].empty());
}
