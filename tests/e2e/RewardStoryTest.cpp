// The reward screens through the driver, as a player walks them: a spin for coins paid through
// the reward popup, the piggy bank bought and collected, a pack bought in the shop, and a failed
// purchase that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "DriverProcess.h"

namespace {

using e2e::Active;
using nlohmann::json;

// Plays the paying screens through a driver process: a script sets the saved state, starts a
// level, taps buttons and waits for the popups, then a snapshot is checked. Each wait gives the
// popup before it time to open or close, so shortening one can make the next tap miss its button.
// Coins count only once the reward popup is closed, so balances are compared after that tap.
TEST(RewardStory, ASpinForCoinsAndThePiggyBankPayThroughTheRewardPopup) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels(), "--seed", "3"});
    p.Send("set CURR_LEVEL 8\nset coin 150\nset piggyBank 2000\nstart Play\nwait 2");
    ASSERT_EQ(p.State()["gameState"], "PLAYING");

    p.Send("tap btnWatchVideo\nwait 2.5");
    json s = p.State();
    EXPECT_EQ(s["gameState"], "SHOP");
    ASSERT_TRUE(Active(s, "SpinPopup/popup/btnCoin"));
    p.Send("tap SpinPopup/popup/btnCoin\nwait 6");
    s = p.State();
    // The spin has taken all 150 coins, and the prize is not paid while its popup is still open.
    EXPECT_EQ(s["coins"], 0);
    ASSERT_TRUE(Active(s, "RewardPopup/popup")) << s["active"].dump();
    EXPECT_EQ(s["gameState"], "WIN");
    p.Send("wait 1\ntap RewardPopup/popup/buttons/btnClose\nwait 1");
    s = p.State();
    EXPECT_FALSE(Active(s, "RewardPopup/popup"));
    EXPECT_EQ(s["gameState"], "SHOP") << "the wheel still covers the board";
    // The prize is not fixed here, so the balance is remembered and the piggy bank's 2000 is
    // checked as a difference.
    const int afterSpin = s["coins"];

    p.Send("tap SpinPopup/popup/btnClose\nwait 1\ntap btnPigBank\nwait 1.5");
    ASSERT_TRUE(Active(p.State(), "PiggyBankPopup/popup/btnBuy"));
    p.Send("tap PiggyBankPopup/popup/btnBuy\nwait 0.5");
    s = p.State();
    EXPECT_EQ(s["piggyBank"], 0);
    EXPECT_EQ(s["coins"], afterSpin) << "paid when collected";
    p.Send("wait 1.2\ntap RewardPopup/popup/buttons/btnClose\nwait 1");
    s = p.State();
    EXPECT_EQ(s["coins"], afterSpin + 2000);
    EXPECT_EQ(s["gameState"], "PLAYING");
}

TEST(RewardStory, APaidFreeSpinIsReportedWithItsPlacement) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels(), "--seed", "3"});
    p.Send("set CURR_LEVEL 8\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5");
    ASSERT_TRUE(Active(p.State(), "SpinPopup/popup/btnWatchAds"));
    p.Send("tap SpinPopup/popup/btnWatchAds\nwait 1");
    std::vector<std::string> names;
    // Stays null when no Ads_Reward event is found, which makes the comparison below fail.
    json reward;
    const json s = p.State();
    for (const auto& e : s["analytics"]) {
        names.push_back(e["name"]);
        if (e["name"] == "Ads_Reward") reward = e["params"];
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "Ads_Rewarded"), names.end());
    EXPECT_EQ(reward, json({{"Type", "Spin"}}));
}

TEST(RewardStory, AShopPackIsPaidOnceAndAFailedPurchaseChangesNothing) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels()});
    p.Send("set CURR_LEVEL 8\nset coin 0\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5");
    // Too few coins for a spin: the toast and the shop.
    p.Send("tap SpinPopup/popup/btnCoin\nwait 0.4");
    json s = p.State();
    EXPECT_EQ(s["toasts"], json::array({"Not enough Coin!"}));
    ASSERT_TRUE(Active(s, "ShopPopup2/popup"));

    // The shop stays open after the failure, so the same button can be tapped again once the store
    // is set to succeed.
    p.Send("wait 0.5\nstore fail\ntap ItemShopIAP_qv_1000_coins/btnBuy\nwait 0.4");
    s = p.State();
    EXPECT_EQ(s["coins"], 0);
    EXPECT_TRUE(Active(s, "ShopPopup2/popup"));
    EXPECT_NE(std::find(s["toasts"].begin(), s["toasts"].end(), "Buy Fail!"), s["toasts"].end());

    p.Send("store ok\ntap ItemShopIAP_qv_1000_coins/btnBuy\nwait 0.5");
    s = p.State();
    EXPECT_FALSE(Active(s, "ShopPopup2/popup"));
    p.Send("wait 1.2\ntap RewardPopup/popup/buttons/btnClose\nwait 1");
    // Starting from 0, exactly 1000 means that the failed attempt left nothing behind to be paid
    // later.
    EXPECT_EQ(p.State()["coins"], 1000);
}

}  // namespace
