// Play stops while a popup covers the board: the star score, the idle hand and the tiles wait
// until every popup of the play scene has gone, whatever order they go in.
#include <gmock/gmock.h>

#include <functional>

#include "../rewards/RewardFixture.h"
#include "monetisation/ShopItems.h"
#include "play/BuyItemPopup.h"
#include "play/LosePopup2.h"
#include "play/StarGroup.h"

namespace {

using rewardtest::Game;
using rewardtest::Help;

class CoveredBoard : public rewardtest::Rewards {
  protected:
    // Level 6 played past the star bar's grace time: the score is draining.
    void PlayDraining() {
        Play();
        Seconds(6);
        ASSERT_EQ(Config::gameState, Game::PLAYING);
        const float before = Score();
        Seconds(1);
        ASSERT_LT(Score(), before) << "the score drains while nothing covers the board";
    }
    float Score() { return gpm().starGroup->score; }
    // The shop's coin pack bought and its reward collected: the reward popup has gone.
    void BuyAPackAndCollect() {
        ASSERT_TRUE(shop().IsOpen());
        Seconds(1);
        Click(engine.Find("ItemShopIAP_qv_1000_coins")->GetComponent<ItemShopIAP>()->btnBuy);
        Seconds(0.5);
        ASSERT_TRUE(reward().IsOpen());
        Seconds(1.5);
        Click(reward().btnClose);
        Seconds(1);
        ASSERT_FALSE(reward().IsOpen());
    }
    // The score and the state hold for 20 s, the tiles do not take a tap.
    void HoldsStill(Game covered) {
        EXPECT_EQ(Config::gameState, covered);
        EXPECT_TRUE(gpm().IsCovered());
        const float before = Score();
        Seconds(20);
        EXPECT_EQ(Score(), before) << "no star drains behind a popup";
        EXPECT_EQ(Config::gameState, covered);
    }
};

TEST_F(CoveredBoard, ASpinsPrizeCollectedWithTheWheelStillOpen) {
    PlayDraining();
    Config::SetCoin(Config::SPIN_PRICE);
    gpm().TouchWatchVideo();
    Seconds(2.5);
    Click(spin().btnCoin);
    Seconds(6.5);
    ASSERT_TRUE(reward().IsOpen());
    Click(reward().btnClose);
    Seconds(1);
    ASSERT_TRUE(spin().IsOpen());
    HoldsStill(Game::SHOP);
    Click(spin().btnClose);
    Seconds(1);
    EXPECT_FALSE(gpm().IsCovered());
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    const float before = Score();
    Seconds(1);
    EXPECT_LT(Score(), before);
}

TEST_F(CoveredBoard, APackBoughtOverTheLoseOfferLeavesTheOfferOpenAndThenRevives) {
    PlayDraining();
    Config::SetCoin(0);
    gpm().SetGameLose();
    Seconds(3);
    Click(gpm().losePopup->btnContinue_Coin);  // too few coins: the shop opens over the offer
    BuyAPackAndCollect();
    ASSERT_TRUE(gpm().losePopup->gameObject().activeInHierarchy());
    HoldsStill(Game::LOSE);
    Click(gpm().losePopup->btnContinue_Coin);  // now paid: the offer hides, play goes on
    EXPECT_NE(Config::gameState, Game::PLAYING) << "not while the offer is still hiding";
    Seconds(1.5);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    EXPECT_EQ(Config::currCoin, 900);
}

TEST_F(CoveredBoard, APackBoughtOverTheBuyPopupWaitsForBothToCloseInEitherOrder) {
    for (const bool buyPopupFirst : {true, false}) {
        SCOPED_TRACE(buyPopupFirst ? "buy popup closed first" : "shop closed first");
        PlayDraining();
        Config::SetCoin(0);
        Config::SetCount_ItemHelp(Help::SUGGEST, 0);
        gpm().TouchSuggest();
        Seconds(1.5);
        BuyItemPopup& buy = *gpm().buyItemPopup;
        Click(buy.btnWatchAds);  // too few coins: the shop opens over the buy popup
        BuyAPackAndCollect();
        HoldsStill(Game::SHOP);
        // The pack closed the shop; it opens again from the buy popup, for the order to matter.
        Config::SetCoin(0);
        Click(buy.btnWatchAds);
        Seconds(1);
        ASSERT_TRUE(shop().IsOpen());
        std::function<void()> closes[] = {[&] { buy.TouchClose(); }, [&] { shop().TouchClose(); }};
        if (!buyPopupFirst) std::swap(closes[0], closes[1]);
        closes[0]();
        Seconds(1);
        HoldsStill(Game::SHOP);
        closes[1]();
        Seconds(1);
        EXPECT_FALSE(gpm().IsCovered());
        EXPECT_EQ(Config::gameState, Game::PLAYING);
    }
}

}  // namespace
