// The star chest (its prizes, collecting by video, forfeiting, the menu button) and the piggy
// bank (when it can be bought, what a purchase pays and when).
#include "RewardFixture.h"
#include "platform/Random.h"

namespace {

using namespace rewardtest;
using Mode = eng::DesktopPlugin::AdsMode;
using Store = eng::DesktopPlugin::StoreMode;

// DrawPrizes hands back a chest's contents as a list, checked here over 400 draws for each kind of
// chest: coins first, then each booster at most once. A rule broken only by a rare draw needs that
// many tries to show.
TEST(ChestPrizes, CoinsAlwaysBoostersWhenDrawnMoreHintsInAFullChest) {
    for (bool full : {true, false}) {
        // Each kind of chest starts from the same seed, so a draw that fails will fail again on
        // the next run.
        eng::Random::Seed(3);
        bool sawEach[4] = {};
        for (int i = 0; i < 400; ++i) {
            const std::vector<ConfigItemShopData> prizes = ChestPopup::DrawPrizes(full);
            ASSERT_FALSE(prizes.empty());
            EXPECT_EQ(prizes[0].shopItemType, Item::COIN);
            EXPECT_GE(prizes[0].countItem, 50);
            EXPECT_LE(prizes[0].countItem, 99);
            bool hint = false;
            for (size_t k = 1; k < prizes.size(); ++k) {
                const ConfigItemShopData& p = prizes[k];
                // Strictly rising types check the order and rule out duplicates together: two undo
                // entries in a row would fail, since equal is not greater.
                EXPECT_GT(p.shopItemType, prizes[k - 1].shopItemType)
                    << "coins, undo, hint, shuffle";
                EXPECT_GE(p.countItem, 1) << "no line of 0";
                // This groups as (hint and full) ? 2 : 1, so two pieces are accepted only for the
                // hint of a full chest. A hint in the other chest, like the remaining boosters,
                // stops at 1.
                EXPECT_LE(p.countItem, p.shopItemType == Item::SUGGEST && full ? 2 : 1);
                EXPECT_EQ(p.price, 0);
                hint |= p.shopItemType == Item::SUGGEST;
                sawEach[static_cast<int>(p.shopItemType)] = true;
            }
            if (full) {
                EXPECT_TRUE(hint) << "a full chest always holds a hint";
            }
        }
        // Slot 0 stays false because the inner loop starts at the second prize, so the check
        // covers slots 1 to 3. Each booster must have turned up at least once in the 400 draws.
        for (int t = 1; t < 4; ++t) EXPECT_TRUE(sawEach[t]) << t;
    }
}

// Each row opens a full chest, waits for its timed buttons, presses one and compares the balances
// before and after. The row without a video has to come first, since a video loaded for a later
// row could still be on hand.
TEST_F(Rewards, TheChestPaysItsPrizesOnceAfterAVideoAndNothingWhenClosed) {
    struct Case {
        const char* name;
        Mode ads;
        bool watch;
    };
    // Without a video from the start nothing has loaded; then a video plays, or is not asked for.
    const Case cases[] = {{"no video", Mode::NoFill, false},
                          {"video", Mode::Fill, true},
                          {"closed", Mode::Fill, false}};
    plugin->SetAdsMode(Mode::NoFill);
    for (const Case& c : cases) {
        Play();
        SetAds(c.ads);
        // Both balances are read before the chest opens, so the differences below cover opening,
        // collecting and closing together.
        const int coins = Config::currCoin;
        const int undo = Config::GetCount_ItemHelp(Help::UNDO);
        gpm().OpenChestPopup(true);
        // A copy, so the expected sums do not depend on what the popup does with its own list
        // while it closes.
        const std::vector<ConfigItemShopData> prizes = chest().listDatas;
        // The waits add up from the opening to 3.4 s, 3.6 s and 6.6 s: just before and just after
        // the video button appears, then just after the close button does.
        Seconds(3.4);
        EXPECT_FALSE(chest().btnWatchAds->gameObject().activeInHierarchy()) << "shown at 3.5 s";
        Seconds(0.2);
        EXPECT_EQ(chest().btnWatchAds->Interactable(), c.ads == Mode::Fill) << c.name;
        EXPECT_FALSE(chest().btnClose->gameObject().activeInHierarchy()) << "shown at 6.5 s";
        Seconds(3);
        ASSERT_TRUE(chest().btnClose->gameObject().activeInHierarchy()) << c.name;
        Press(c.watch ? chest().btnWatchAds : chest().btnClose);
        Seconds(1);
        // This is posted in all three rows, so in two of them it answers a video that was never
        // asked for. A payment made for it would show in the differences below.
        FromJava("ShowRewardedAdCb", "0");  // a second report
        EXPECT_FALSE(chest().IsOpen()) << c.name;
        // Prizes of 70 coins, 1 undo and 1 hint would give 70 and 1 here. The video row must gain
        // exactly that and the other two rows 0; hints and shuffles are not summed.
        int coinsWon = 0, undoWon = 0;
        for (const ConfigItemShopData& p : prizes) {
            if (p.shopItemType == Item::COIN) coinsWon += p.countItem;
            if (p.shopItemType == Item::UNDO) undoWon += p.countItem;
        }
        EXPECT_EQ(Config::currCoin - coins, c.watch ? coinsWon : 0) << c.name;
        EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO) - undo, c.watch ? undoWon : 0) << c.name;
    }
}

// The button is built by hand and taken through 14 stars, 15 stars and the opening. Its methods
// are called directly, so the steps do not depend on taps.
TEST_F(Rewards, TheChestButtonReactsAndPulsesOnlyWhenFullAndEmptiesTheCountWhenOpened) {
    Play();
    StarChestButton* chestButtonPtr = nullptr;
    PVUIButton* button = nullptr;
    {
        // The scope closes with these braces, after the button's fields are wired and before its
        // first frame runs. The pointers are declared outside so that they outlive it.
        eng::Engine::BuildScope scope(engine);
        eng::GameObject& go = engine.CreateUIObject("btnChest");
        go.AddComponent<eng::Button>();
        button = &go.AddComponent<PVUIButton>();
        chestButtonPtr = &go.AddComponent<StarChestButton>();
        chestButtonPtr->btnChest = button;
        chestButtonPtr->txtChest =
            &engine.CreateUIObject("txtChest", &go.transform()).AddComponent<eng::Text>();
        chestButtonPtr->imgChest =
            &engine.CreateUIObject("imgChest", &go.transform()).AddComponent<eng::Image>();
    }
    StarChestButton& chestButton = *chestButtonPtr;
    PVUIButton& b = *button;
    eng::GameObject& go = b.gameObject();
    Frames(1);  // its first frame

    Config::SetChestCountStar(14);
    chestButton.Init_Button();
    Seconds(0.3);
    EXPECT_EQ(chestButton.txtChest->text, "14/15");
    EXPECT_NEAR(chestButton.imgChest->fillAmount, 14.0f / 15, 1e-4);
    EXPECT_FALSE(b.Interactable());
    chestButton.SetAnimation();
    // Kill's result is the number of tweens it stopped on this transform, so 0 shows that
    // SetAnimation started none.
    EXPECT_EQ(engine.tweens().Kill(go.transform()), 0) << "no pulse below the maximum";

    Config::SetChestCountStar(15);
    chestButton.Init_Button();
    chestButton.SetAnimation();
    Seconds(0.3);
    EXPECT_EQ(chestButton.txtChest->text, "15/15");
    EXPECT_TRUE(b.Interactable());
    EXPECT_NE(go.transform().localScale().x, 1.0f) << "pulses";
    chestButton.TouchChest();
    EXPECT_EQ(Config::GetChestCountStar(), 0);
    EXPECT_EQ(chestButton.txtChest->text, "0/15");
    EXPECT_FALSE(b.Interactable());
    EXPECT_TRUE(chest().IsOpen());
    // Coins come first in every draw and a full chest always holds a hint, so two entries are the
    // least there can be.
    EXPECT_EQ(chest().listDatas.size() >= 2, true) << "a full chest: coins and hints";
    // Owed with the emptied count (a kill now pays them at the next start); closing without the
    // video gives them up.
    EXPECT_EQ(Config::GetPendingReward().size(), chest().listDatas.size());
    // Read after the opening: the prizes are owed by now but not yet in the balance, and closing
    // must leave it as it is.
    const int coins = Config::currCoin;
    Seconds(6.6);
    Press(chest().btnClose);
    Seconds(1);
    EXPECT_FALSE(chest().IsOpen());
    EXPECT_TRUE(Config::GetPendingReward().empty()) << "forfeited";
    EXPECT_EQ(Config::currCoin, coins);
}

TEST_F(Rewards, TheChestsLidStaysShutUntilTheBurstThenFliesOpenAndIsShutAgainForTheNextOpening) {
    Play();
    eng::GameObject* lid = chest().objLid;
    ASSERT_NE(lid, nullptr);
    const auto lidY = [&] { return lid->rectTransform()->anchoredPosition().y; };
    // Measured before any opening and used for both. The comparison is exact, so a lid left even
    // slightly out of place by the first flight fails in the second round.
    const float shut = lidY();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
        gpm().OpenChestPopup(false);
        Seconds(2.65);
        EXPECT_EQ(lidY(), shut) << "shut while the closed chest shakes";
        EXPECT_TRUE(chest().objChest2->activeInHierarchy());
        Seconds(0.7);  // the burst at 2.7 s and the lid's flight
        EXPECT_FALSE(chest().objChest2->activeInHierarchy());
        EXPECT_GT(lidY(), shut + 60) << "lifted off the open chest";
        EXPECT_NE(lid->transform().localEulerAngles().z, 0.0f) << "tipped back";
        // 2.65 + 0.7 + 3.5 makes 6.85 s since the opening, past the 6.5 s at which the close
        // button shows.
        Seconds(3.5);
        Press(chest().btnClose);
        Seconds(1);
        ASSERT_FALSE(chest().IsOpen());
    }
}

TEST_F(Rewards, ThePiggyBankSellsFromTheMinimumAndPaysThroughTheRewardPopup) {
    struct Case {
        int bank;
        bool sells;
        float fill;
    };
    // The rows sit around the selling minimum of 1000, with the bar full at 2000: 995 fills 0.4975
    // and cannot be bought, 1000 fills 0.5 and can.
    const Case cases[] = {
        {995, false, 995 / 2000.0f}, {1000, true, 0.5f}, {1500, true, 0.75f}, {2000, true, 1.0f}};
    for (const Case& c : cases) {
        Play();
        Config::SetPiggyBank(c.bank);
        TapUi(gpm().btnPigBank);
        Seconds(1.5);
        ASSERT_TRUE(piggy().IsOpen()) << c.bank;
        EXPECT_EQ(Config::gameState, Game::SHOP);
        EXPECT_EQ(piggy().btnBuy->Interactable(), c.sells) << c.bank;
        EXPECT_NEAR(piggy().imgBankCoinProgress->fillAmount, c.fill, 1e-4) << c.bank;
        EXPECT_EQ(piggy().txtCurrBankCoin->text, std::to_string(c.bank));
        EXPECT_FALSE(piggy().txtPrice->text->empty()) << "the store's price";
    }

    // A bank of 2000 bought: the reward popup shows 2000 coins and the bank is empty at once;
    // the balance rises when the reward is collected.
    const int coins = Config::currCoin;
    // This carries on from the last row, whose popup is still open with 2000 in the bank.
    // Reordering the rows would change what is bought here.
    Press(piggy().btnBuy);
    Frames(2);
    EXPECT_FALSE(piggy().IsOpen());
    EXPECT_EQ(Config::currPiggyBankCoin, 0);
    ASSERT_TRUE(reward().IsOpen());
    ASSERT_EQ(reward().listDatas.size(), 1u);
    EXPECT_EQ(reward().listDatas[0].countItem, 2000);
    EXPECT_FALSE(reward().isShowCollectx2);
    EXPECT_EQ(Config::currCoin, coins);
    FromJava("BuySuccess", "qv_piggy_bank");  // a repeated report pays nothing more
    Seconds(1.5);
    Press(reward().btnClose);
    Seconds(1);
    EXPECT_EQ(Config::currCoin, coins + 2000);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
}

TEST_F(Rewards, AFailedPiggyBankPurchaseKeepsTheBankAndAnotherProductsReportPaysNothing) {
    Play();
    // 1200 is above the selling minimum, so the buy button is live and the purchase really reaches
    // the store.
    Config::SetPiggyBank(1200);
    plugin->SetStoreMode(Store::Fail);
    gpm().OpenPiggyBankPopup();
    Seconds(1.5);
    Press(piggy().btnBuy);
    Frames(2);
    EXPECT_EQ(Config::currPiggyBankCoin, 1200);
    EXPECT_TRUE(piggy().IsOpen());
    EXPECT_FALSE(piggy().lockGroup->activeSelf());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Buy Fail!"});

    // Another product's success while the purchase waits: the blocker goes, nothing changes;
    // the store's own answer then pays.
    plugin->SetStoreMode(Store::Ok);
    // Not Press, which runs a further 0.3 s in which the store's answer could arrive before the
    // stray report. Instead single frames pass, at most 30, until the blocker shows that the
    // purchase has been asked for.
    TapUi(piggy().btnBuy);
    for (int i = 0; i < 30 && !piggy().lockGroup->activeSelf(); ++i) Frames(1);
    ReportPurchase("qv_1000_coins");
    EXPECT_EQ(Config::currPiggyBankCoin, 1200);
    EXPECT_TRUE(piggy().IsOpen());
    EXPECT_FALSE(piggy().lockGroup->activeSelf());
    EXPECT_FALSE(reward().IsOpen());
    Frames(2);
    EXPECT_EQ(Config::currPiggyBankCoin, 0);
    EXPECT_TRUE(reward().IsOpen());
}

}  // namespace
