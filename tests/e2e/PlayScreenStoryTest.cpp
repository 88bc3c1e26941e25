// The play screen through the driver: the three boosters and the pause from the head-up display
// (also through the back button), and the lose popup: the loss offers a revive for coins, the
// revive empties the row and play goes on; a second loss offers none.
#include <gtest/gtest.h>

#include <algorithm>

#include "DriverProcess.h"

namespace {

using e2e::Active;
using nlohmann::json;

// Fills the row and waits for the loss.
void LoseByAFullRow(e2e::DriverProcess& p) {
    e2e::FillTheRow(p);
    p.Send("wait 1.6");
}

TEST(PlayScreenStory, LossOffersOneReviveThatEmptiesTheRow) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels(), "--seed", "7"});
    p.Send("set CURR_LEVEL 8\nset coin 250\nstart Play\nwait 2");
    LoseByAFullRow(p);
    p.Send("wait 0.5");
    json s = p.State();
    ASSERT_EQ(s["gameState"], "LOSE") << s.dump();
    ASSERT_TRUE(Active(s, "LosePopup2/popupReward/btnContinue_Coin")) << s["active"].dump();
    p.Send("tap btnContinue_Coin\nwait 1");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PLAYING");
    EXPECT_EQ(s["coins"], 150);
    EXPECT_TRUE(s["row"].empty());
    EXPECT_EQ(s["board"].size(), 24u);
    EXPECT_FALSE(Active(s, "LosePopup2"));

    LoseByAFullRow(p);
    p.Send("wait 0.5");
    s = p.State();
    ASSERT_EQ(s["gameState"], "LOSE");
    EXPECT_TRUE(Active(s, "LosePopup2/popupAction/btnRestart"));
    EXPECT_FALSE(Active(s, "LosePopup2/popupReward")) << "one revive per play";
    p.Send("tap btnRestart\nwait 2");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PLAYING");
    EXPECT_EQ(s["board"].size(), 24u);
    EXPECT_EQ(s["coins"], 150);
}

TEST(PlayScreenStory, BoostersAndPauseFromTheHeadUpDisplay) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels(), "--seed", "7"});
    p.Send("set CURR_LEVEL 8\nstart Play\nwait 2");
    json s = p.State();
    ASSERT_EQ(s["gameState"], "PLAYING") << s.dump();
    const size_t tiles = s["board"].size();
    std::string first;
    for (const auto& t : s["board"])
        if (t["touchable"]) {
            first = t["name"];
            break;
        }
    p.Send("tap tile " + first + "\nwait 0.5\ntap btnUndo\nwait 0.6");
    s = p.State();
    EXPECT_TRUE(s["row"].empty());
    EXPECT_EQ(s["board"].size(), tiles);
    EXPECT_EQ(s["boosters"]["UNDO"], 2);

    p.Send("tap btnSuggest\nwait 0.8");
    s = p.State();
    EXPECT_EQ(s["boosters"]["SUGGEST"], 3);
    EXPECT_EQ(s["board"].size(), tiles - 3) << "the hint played a triple";
    EXPECT_TRUE(s["row"].empty());

    p.Send("tap btnShuffle\nwait 0.6");
    s = p.State();
    EXPECT_EQ(s["boosters"]["SHUFFLE"], 3);
    EXPECT_EQ(s["board"].size(), tiles - 3);

    p.Send("tap btnPause\nwait 1");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PAUSE");
    EXPECT_TRUE(Active(s, "PausePopup2/popup"));
    p.Send("tap PausePopup2/popup/btnClose\nwait 0.5");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PLAYING");
    EXPECT_FALSE(Active(s, "PausePopup2"));

    // The back button pauses while playing and then presses the pause popup's close button.
    p.Send("back\nwait 1");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PAUSE");
    p.Send("back\nwait 0.5");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PLAYING");
    EXPECT_FALSE(Active(s, "PausePopup2"));
}

}  // namespace
