// The menu's shop and reward screens: each button opens its screen, and a coin pack bought from
// the menu's shop is paid through the menu's reward popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ShellGame.h"
#include "monetisation/AndroidUtils.h"
#include "monetisation/ShopItems.h"
#include "monetisation/ShopPopup2.h"
#include "play/LevelUnavailablePopup.h"
#include "progress/CoinGroup.h"
#include "progress/CountDownTimeGroup.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinPopup.h"
#include "rewards/StartPackPopup.h"
#include "services/ItemNotification.h"
#include "shell/MenuManager.h"
#include "ui/DragScroll.h"

using shelltest::ShellGame;

namespace {

// The menu once its buttons are in, with its shop open.
MenuManager& OpenShopFromTheMenu(ShellGame& g) {
    // The first wait lets the buttons come in, since they are hidden when the menu starts, and the
    // second lets the shop open. The reference belongs to the menu scene, so a test that moves on
    // to another scene must not use it afterwards.
    g.Start("Menu");
    g.Seconds(1.2);
    MenuManager& menu = *MenuManager::instance;
    ShellGame::Click(menu.btnShop);
    g.Seconds(1.0);
    return menu;
}

TEST(MenuShop, EachButtonOpensItsOwnScreen) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name a button before any menu exists. It is bound to
        // the menu of each case's own game at the click.
        PVUIButton* MenuManager::*button;
        std::function<bool(const MenuManager&)> open;
    };
    const Case cases[] = {
        {"shop", &MenuManager::btnShop, [](auto& m) { return m.shopPopup->IsOpen(); }},
        {"gift", &MenuManager::btnGift, [](auto& m) { return m.startPackPopup->IsOpen(); }},
        {"spin", &MenuManager::btnSpin, [](auto& m) { return m.spinPopup->IsOpen(); }},
        {"piggy", &MenuManager::btnPiggyBank, [](auto& m) { return m.piggyBankPopup->IsOpen(); }},
        {"chest", &MenuManager::btnChest, [](auto& m) { return m.chestPopup->IsOpen(); }},
    };
    for (const Case& c : cases) {
        ShellGame g;
        g.Start("Menu");
        // Only a full chest opens, so the stars are filled for every case, though just the chest
        // case depends on them. Init_Button below then sets the button up from that count.
        Config::SetChestCountStar(Config::CHEST_STAR_MAX);  // a full chest opens
        g.Seconds(1.2);
        MenuManager& menu = *MenuManager::instance;
        ASSERT_NE(menu.starChest, nullptr);
        menu.starChest->Init_Button();
        ShellGame::Click(menu.*c.button);
        g.Seconds(1.0);
        EXPECT_TRUE(c.open(menu)) << c.name;
        // The tap must not bring up the unavailable notice in place of, or on top of, the screen
        // asked for.
        EXPECT_EQ(g.Find<LevelUnavailablePopup>(), nullptr) << c.name;
    }
}

TEST(MenuShop, TheChestButtonShowsItsStarsAndOpeningItEmptiesTheChest) {
    ShellGame g;
    // Stored before the scene starts, so here the menu finds the full chest by itself and
    // Init_Button need not be called.
    Config::SetChestCountStar(Config::CHEST_STAR_MAX);
    g.Start("Menu");
    g.Seconds(1.5);
    MenuManager& menu = *MenuManager::instance;
    EXPECT_EQ(menu.starChest->txtChest->text, "15/15");
    // The full chest pulses once the menu's buttons are in.
    EXPECT_NE(menu.btnChest->transform().localScale().x, 1.f);
    ShellGame::Click(menu.btnChest);
    g.Seconds(1.0);
    EXPECT_TRUE(menu.chestPopup->IsOpen());
    // Opening spends the stars at once: the stored count goes from 15 to 0, and the label follows
    // in the same menu without a reload.
    EXPECT_EQ(Config::GetChestCountStar(), 0);
    EXPECT_EQ(menu.starChest->txtChest->text, "0/15");
}

// Follows a purchase from the tap on a shop row, through the store's answer, to the reward popup
// that takes the shop's place, and checks the balance after that popup is closed.
TEST(MenuShop, ACoinPackFromTheMenuIsPaidThroughTheMenusRewardPopup) {
    ShellGame g;
    MenuManager& menu = OpenShopFromTheMenu(g);
    eng::GameObject* row = g.engine.Find("scrollView/ItemShopIAP_qv_1000_coins");
    ASSERT_NE(row, nullptr);
    // Read before the purchase, so the final check measures exactly what the pack added.
    const int coins = Config::currCoin;
    ShellGame::Click(row->GetComponent<ItemShopIAP>()->btnBuy);
    // The store answers some frames after the tap, so this polls for up to 60 frames and stops as
    // soon as the popup is open. The assertion after it fails if the answer never came.
    for (int i = 0; i < 60 && !menu.rewardPopup->IsOpen(); ++i) g.Frames(1);
    ASSERT_TRUE(menu.rewardPopup->IsOpen());
    EXPECT_FALSE(menu.shopPopup->IsOpen());
    // Taken with the reward popup already open, so the comparison at the end covers only what
    // closing it does.
    const Config::GAME_STATE state = Config::gameState;
    g.Seconds(1.5);
    ShellGame::Click(menu.rewardPopup->btnClose);
    g.Seconds(1.0);
    EXPECT_FALSE(menu.rewardPopup->IsOpen());
    EXPECT_EQ(Config::currCoin, coins + 1000);
    EXPECT_EQ(Config::gameState, state) << "closing in the menu leaves the game state alone";
}

TEST(MenuShop, TheShopsRowsFollowTheFingerBetweenTheFirstAndTheLastRow) {
    ShellGame g;
    MenuManager& menu = OpenShopFromTheMenu(g);
    // Without the extra rows there might be nothing to scroll, and the offset would stay at 0
    // whatever the drag did.
    ShellGame::Click(menu.shopPopup->btnLoadMores);  // more rows than the viewport holds
    g.Frames(2);
    auto* scroll = g.Find<DragScroll>();
    ASSERT_NE(scroll, nullptr);
    const eng::Vec2 centre{g.engine.input.screenWidth / 2.0f, g.engine.input.screenHeight / 2.0f};
    // Drags of `step` pixels a frame, `moves` times, from the screen's centre.
    auto drag = [&](float step, int moves) {
        // A fresh copy each time, so every drag starts from the centre wherever the last one
        // ended. A frame runs after each event, so the moves are handled one by one.
        eng::Vec2 at = centre;
        g.engine.input.Push({eng::PointerEvent::Kind::Down, 0, at, true});
        g.Frames(1);
        for (int i = 0; i < moves; ++i) {
            at.y += step;
            g.engine.input.Push({eng::PointerEvent::Kind::Move, 0, at, true});
            g.Frames(1);
        }
        g.engine.input.Push({eng::PointerEvent::Kind::Up, 0, at, true});
        g.Frames(1);
    };
    EXPECT_EQ(scroll->Offset(), 0.f);
    drag(-20, 5);  // up a little: the lower rows come in
    const float little = scroll->Offset();
    EXPECT_GT(little, 0.f);
    // 60 moves of 40 pixels ask for 2400, meant to be more than the rows can give. The 400 pixels
    // asked for next must then leave the offset exactly where it is.
    drag(-40, 60);  // far up: stops at the last row
    const float last = scroll->Offset();
    EXPECT_GT(last, little);
    drag(-40, 10);
    EXPECT_EQ(scroll->Offset(), last);
    // The upward drags add up to 100 + 2400 + 400 = 2900 pixels and this one goes back 3200, so it
    // would overshoot the first row if the offset were not held at 0.
    drag(40, 80);  // far down: back at the first row
    EXPECT_EQ(scroll->Offset(), 0.f);
    EXPECT_TRUE(menu.shopPopup->IsOpen()) << "a drag is not a tap on the close button";
}

}  // namespace

TEST(MenuShop, TheSpinButtonCountsDownUntilTheNextFreeSpin) {
    ShellGame g;
    // Stored before the menu starts, so the button comes up already in its cooldown.
    Config::SetSpin_LastTime();  // just spun
    g.Start("Menu");
    g.Seconds(1.5);
    MenuManager& menu = *MenuManager::instance;
    auto* manager = menu.btnSpin->GetComponent<SpinButtonManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->countDownTimeGroup, nullptr);
    // Checked through the whole hierarchy, since a countdown under a hidden parent would not be
    // seen.
    EXPECT_TRUE(manager->countDownTimeGroup->gameObject().activeInHierarchy());
}

// Has the shop, the starter pack and the piggy bank open together, then lets the store's prices
// arrive. Each label must change on a screen that is already showing, not just when it is next
// opened.
TEST(MenuShop, EveryPriceLabelFollowsTheStoreWhenItReportsItsPricesLate) {
    ShellGame g;
    g.SetInt(std::string(Config::CURR_LEVEL), 2);  // the starter pack opens by itself
    MenuManager& menu = OpenShopFromTheMenu(g);
    ShellGame::Click(menu.btnPiggyBank);
    g.Seconds(1.5);
    ASSERT_TRUE(menu.startPackPopup->IsOpen());
    ASSERT_TRUE(menu.piggyBankPopup->IsOpen());
    // The row is looked up before the prices arrive and read after, so its label has to change in
    // place.
    ItemShopIAP* row =
        g.engine.Find("scrollView/ItemShopIAP_qv_1000_coins")->GetComponent<ItemShopIAP>();

    // A store that starts after the menu: its prices come in while the screens show theirs.
    AndroidUtils::instance->products.clear();
    // The list was cleared first, so these are the only prices known. The message waits in a queue
    // until a frame runs, which is why the labels are read after one. The prices differ from each
    // other, so a label that took another product's price would fail.
    eng::JavaMessages::Post({"AndroidUtils", "AllProduct",
                             R"([{"productKey": "qv_starter_bundle", "productPrice": "3,49 €"},
             {"productKey": "qv_piggy_bank", "productPrice": "2,49 €"},
             {"productKey": "qv_1000_coins", "productPrice": "1,19 €"}])"});
    g.Frames(1);
    EXPECT_EQ(menu.startPackPopup->txtPrice->text, "3,49 €");
    EXPECT_EQ(menu.piggyBankPopup->txtPrice->text, "2,49 €");
    EXPECT_EQ(row->txtPrice->text, "1,19 €");
}

// The purchase is asked for in one scene and answered in another, where the menu's reward popup no
// longer exists. The play scene's own popup must pay it, and a repeated answer must not pay it
// again.
TEST(MenuShop, APackBoughtInTheMenuAndAnsweredInThePlaySceneIsPaidThereOnce) {
    ShellGame g;
    OpenShopFromTheMenu(g);
    const int coins = Config::currCoin;
    // No frame runs between this tap and the change of scene, so the answer cannot arrive while
    // the menu is still there.
    ShellGame::Click(
        g.engine.Find("scrollView/ItemShopIAP_qv_1000_coins")->GetComponent<ItemShopIAP>()->btnBuy);
    // The store answers on the next frame; by then the player is on the play screen.
    g.engine.LoadSceneImmediate("Play");
    g.Seconds(1.5);
    RewardPopup* reward = g.Find<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->IsOpen()) << "the play screen shows what was bought";
    ASSERT_EQ(reward->listDatas.size(), 1u);
    EXPECT_EQ(reward->listDatas[0].countItem, 1000);
    // The pending mark is already cleared while the reward is still on show.
    EXPECT_FALSE(Config::GetPendingPurchase(Config::IAP_ID::qv_1000_coins));
    ShellGame::Click(reward->btnClose);
    g.Seconds(1.0);
    EXPECT_EQ(Config::currCoin, coins + 1000);
    // With no purchase pending, the same success message must neither reopen the popup nor add
    // another 1000 coins.
    eng::JavaMessages::Post({"AndroidUtils", "BuySuccess", "qv_1000_coins"});  // said again
    g.Seconds(1.0);
    EXPECT_FALSE(reward->IsOpen());
    EXPECT_EQ(Config::currCoin, coins + 1000);
}

TEST(MenuShop, TheShopShowsTheBalanceAsThePlayerSpends) {
    ShellGame g;
    // Set before the menu starts, so the shop's counter opens on 250 and has no gain to roll up.
    Config::SetCoin(250);
    MenuManager& menu = OpenShopFromTheMenu(g);
    ASSERT_NE(menu.shopPopup->coinGroup, nullptr);
    EXPECT_TRUE(menu.shopPopup->coinGroup->gameObject().activeInHierarchy());
    EXPECT_EQ(menu.shopPopup->coinGroup->txtCoin->text, "250");
    ShellGame::Click(g.engine.Find("scrollView/ItemShop_Undo1")->GetComponent<ItemShop>()->btnBuy);
    g.Frames(1);
    // The undo costs 100, so 250 becomes 150. One frame is enough because a loss shows at once,
    // while a gain would roll up over time.
    EXPECT_EQ(menu.shopPopup->coinGroup->txtCoin->text, "150");
}

// Runs the same tap against a store that sells and one that refuses. Both must answer with one
// toast and unlock the menu, but only the sale may set the flags and take the button away.
TEST(MenuShop, TheRemoveAdsButtonSellsTheRemovalItselfAndThenGoes) {
    const struct {
        eng::DesktopPlugin::StoreMode store;
        bool removed;
        const char* toast;
    } cases[] = {{eng::DesktopPlugin::StoreMode::Ok, true, "RemoveAd Success!"},
                 {eng::DesktopPlugin::StoreMode::Fail, false, "Buy Fail!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        ShellGame g;
        g.Start("Menu");
        g.Seconds(1.2);
        MenuManager& menu = *MenuManager::instance;
        g.plugin->SetStoreMode(c.store);
        // Empties the list of whatever the menu sent while starting, so the single command counted
        // below is the tap's own.
        g.plugin->TakeCommands();
        ShellGame::Click(menu.btnRemoveAd);
        g.Frames(2);
        const auto sent = g.plugin->TakeCommands();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].arg.value_or(""), "qv_remove_ads");
        // The button goes straight to the store for the one product and does not open the shop on
        // the way.
        EXPECT_FALSE(menu.shopPopup->IsOpen());
        EXPECT_EQ(Config::GetRemoveAd(), c.removed);
        EXPECT_EQ(Config::GetBuyIAP(Config::IAP_ID::qv_remove_ads), c.removed);
        EXPECT_EQ(menu.btnRemoveAd->gameObject().activeInHierarchy(), !c.removed);
        EXPECT_FALSE(menu.lockGroup->activeInHierarchy()) << "the menu is usable again";
        std::vector<std::string> toasts;
        for (ItemNotification* t : g.engine.FindObjectsOfType<ItemNotification>())
            toasts.push_back(t->txtContent->text);
        // Comparing the whole list also fails on an extra toast, not just on a wrong one.
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    }
}

TEST(MenuShop, TheRemovalBoughtInTheShopTakesTheMenusRemoveAdsButtonAwayAtOnce) {
    ShellGame g;
    MenuManager& menu = OpenShopFromTheMenu(g);
    // Makes sure the button was there to begin with, or its absence at the end would prove
    // nothing.
    ASSERT_TRUE(menu.btnRemoveAd->gameObject().activeSelf());
    ASSERT_NE(menu.shopPopup->iapRemoveAd, nullptr);
    ShellGame::Click(menu.shopPopup->iapRemoveAd->btnBuy);
    // Polls for up to 10 frames until the removal is stored. One more frame then lets the menu act
    // on it.
    for (int i = 0; i < 10 && !Config::GetRemoveAd(); ++i) g.Frames(1);
    ASSERT_TRUE(Config::GetRemoveAd());
    g.Frames(1);
    EXPECT_FALSE(menu.btnRemoveAd->gameObject().activeSelf());
}

// Measures the full column once, then checks that the remaining offers close up into those rows,
// both when the purchase was made before the menu started and when it is made in the running menu.
TEST(MenuShop, TheOffersColumnClosesUpWhenAnOfferIsBought) {
    // The rows of the column with every offer in it, from the top.
    std::vector<float> rows;
    {
        // This game lives only inside the block and is gone before the cases build theirs. Only
        // the measured heights are kept.
        ShellGame g;
        g.Start("Menu");
        g.Seconds(1.2);
        const MenuManager& menu = *MenuManager::instance;
        for (PVUIButton* b : {menu.btnGift, menu.btnRemoveAd, menu.btnPiggyBank})
            rows.push_back(b->transform().position().y);
        // Strictly falling heights confirm the order gift, remove ads, piggy bank, and keep the
        // rows distinct, so that a height stands for one row only.
        ASSERT_GT(rows[0], rows[1]);
        ASSERT_GT(rows[1], rows[2]);
    }
    auto rowOf = [&](const PVUIButton* b) {
        // Turns a height back into a row index, allowing 0.01 for rounding. A button caught
        // between two rows gives -1, which matches no expected piggy bank row.
        const float y = b->transform().position().y;
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [y](float row) { return std::abs(row - y) < 0.01f; });
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    };
    const struct {
        const char* bought;
        // With ads removed, the gift keeps row 0 and the piggy bank moves from row 2 to row 1. The
        // starter pack case also sets the removal flag, so both offers go and the piggy bank takes
        // row 0.
        bool pack, noAds;
        int gift, removeAd, piggy;  // rows; -1: not shown
    } cases[] = {{"no ads", false, true, 0, -1, 1}, {"starter pack", true, true, -1, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bought);
        ShellGame g;
        // Both flags are stored before the menu starts, so the column is laid out without the
        // bought offers from the beginning.
        if (c.pack) g.SetInt("iap_qv_starter_bundle", 1);
        if (c.noAds) g.SetInt("remove_Ad", 1);
        g.Start("Menu");
        const MenuManager& menu = *MenuManager::instance;
        g.Frames(1);  // the menu hides its buttons, to show them one after another
        ASSERT_FALSE(menu.btnPiggyBank->gameObject().activeSelf());
        // From the frame the column comes in, nothing moves in it.
        for (int i = 0; i < 60 && !menu.btnPiggyBank->gameObject().activeSelf(); ++i) g.Frames(1);
        // The first pass looks at the very frame the piggy bank appears, the second a second
        // later, so a column that settled late would fail one of them.
        for (int check = 0; check < 2; ++check) {
            EXPECT_EQ(rowOf(menu.btnPiggyBank), c.piggy);
            EXPECT_EQ(menu.btnGift->gameObject().activeSelf(), c.gift >= 0);
            if (c.gift >= 0) {
                EXPECT_EQ(rowOf(menu.btnGift), c.gift);
            }
            EXPECT_EQ(menu.btnRemoveAd->gameObject().activeSelf(), c.removeAd >= 0);
            g.Seconds(1);
        }
    }

    // Bought in the menu: the offers go and the piggy bank moves up at once.
    ShellGame g;
    g.Start("Menu");
    g.Seconds(1.2);
    MenuManager& menu = *MenuManager::instance;
    ShellGame::Click(menu.btnGift);
    g.Seconds(0.5);
    ASSERT_TRUE(menu.startPackPopup->IsOpen());
    ShellGame::Click(menu.startPackPopup->btnBuy);
    // Waits for the store's answer, at most 10 frames. The checks below run with no further frame,
    // so the column must have closed up by the time the purchase is recorded.
    for (int i = 0; i < 10 && !Config::GetBuyIAP(Config::IAP_ID::qv_starter_bundle); ++i)
        g.Frames(1);
    ASSERT_TRUE(Config::GetBuyIAP(Config::IAP_ID::qv_starter_bundle));
    EXPECT_FALSE(menu.btnGift->gameObject().activeSelf());
    // The starter pack takes the remove ads offer away with it, so the piggy bank rises two rows,
    // from 2 to 0.
    EXPECT_FALSE(menu.btnRemoveAd->gameObject().activeSelf());
    EXPECT_EQ(rowOf(menu.btnPiggyBank), 0);
}
