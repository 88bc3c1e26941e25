// The shop's rows: boosters for coins, the daily free coins, coins for videos, store packs and
// the removal of adverts; and the starter pack.
#include "RewardFixture.h"
#include "layout/RewardLayouts.h"
#include "monetisation/ShopItems.h"
#include "rewards/StartPackPopup.h"

namespace {

using namespace rewardtest;
using Mode = eng::DesktopPlugin::AdsMode;
using Store = eng::DesktopPlugin::StoreMode;

// Helpers for the shop tests. A test calls Play, then Open, then takes the rows it needs by name;
// the tests keep using a row's reference after the shop is closed and opened again.
class Shop : public Rewards {
  protected:
    // Opens the shop and waits for its show.
    void Open() {
        gpm().OpenShopPopup();
        Seconds(0.8);
        // A failed ASSERT ends only this helper, and the calling test runs on, so later failures
        // may be the result of this one.
        ASSERT_TRUE(shop().IsOpen());
        ASSERT_FALSE(shop().lockGroup->activeSelf());
    }
    // The row must carry a T, since the result is dereferenced. A missing row throws because
    // ASSERT macros cannot be used in a function that returns a value.
    template <class T>
    T& Row(const std::string& name) {
        eng::GameObject* go = engine.Find("scrollView/" + name);
        if (!go) throw std::runtime_error("no row " + name);
        return *go->GetComponent<T>();
    }
    // A day later at 00:00 local time from 23:59 of the pinned day.
    static int64_t LocalMidnightAfter(int64_t unix) {
        // Takes off the time of day, then adds 86400 s. In a zone nine hours ahead of UTC the
        // pinned moment is 09:00, so the result is 32400 s earlier plus a day: 1767279600.
        const eng::LocalDate d = eng::Clock::ToLocal(unix);
        return unix - d.hour * 3600 - d.minute * 60 - d.second + 86400;
    }
};

TEST_F(Shop, ABoosterForCoinsPaysWithExactlyItsPriceAndRefusesOneCoinLess) {
    Play();
    Open();
    auto& undo = Row<ItemShop>("ItemShop_Undo1");
    struct Case {
        int coins;
        int paid, gained;
        const char* toast;
    };
    // The price is 100. With 100 coins the balance falls to 0 and one undo is gained; with 99 both
    // stay as they were.
    const Case cases[] = {{100, 100, 1, "Buy Success!"}, {99, 0, 0, "Not enough Coin!"}};
    for (const Case& c : cases) {
        // The balance is set anew in each pass, so the second does not depend on what the first
        // spent.
        Config::SetCoin(c.coins);
        const int before = Config::GetCount_ItemHelp(Help::UNDO);
        Press(undo.btnBuy);
        EXPECT_EQ(c.coins - Config::currCoin, c.paid) << c.coins;
        EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO) - before, c.gained) << c.coins;
        // The first pass's toast may still be in the scene, so only the last one listed is
        // compared.
        EXPECT_EQ(Toasts().back(), c.toast) << c.coins;
    }
    EXPECT_EQ(undo.txtPrice->text, "100");
    EXPECT_EQ(undo.txtCounItem->text, "x1");
}

TEST_F(Shop, DailyFreeCoinsOnceADayAgainAfterMidnight) {
    const int64_t lateEvening = LocalMidnightAfter(kPinnedUnix) - 60;  // 23:59
    // Pinned before the scene is built and the shop opened, so that the row sees 23:59 of this day
    // from the start.
    eng::Clock::Pin(lateEvening);
    Play();
    Open();
    auto& free = Row<ItemShop_FreeCoin>("ItemShop_FreeCoin");
    ASSERT_TRUE(free.btnBuy->Interactable());
    const int coins = Config::currCoin;
    Press(free.btnBuy);
    // A second tap right after the claim: the balance below must show 100 more, not 200.
    TapUi(free.btnBuy);
    Seconds(0.3);
    EXPECT_EQ(Config::currCoin, coins + 100);
    EXPECT_FALSE(free.btnBuy->Interactable());

    // The next opening the same day keeps it off; after midnight it is on again.
    Press(shop().btnClose);
    Seconds(0.5);
    Open();
    EXPECT_FALSE(free.btnBuy->Interactable());
    Press(shop().btnClose);
    Seconds(0.5);
    // One minute later it is exactly 00:00 local time. The offer returns on the change of date,
    // not 24 hours after the claim.
    eng::Clock::Pin(lateEvening + 60);
    Open();
    EXPECT_TRUE(free.btnBuy->Interactable());
}

TEST_F(Shop, TenCoinVideosADayAndTheCountBackTheNextDay) {
    Play();
    SetAds(Mode::Fill);
    Open();
    auto& video = Row<ItemShop_VideoCoin>("ItemShop_VideoCoin");
    EXPECT_EQ(video.txtCountVideo->text, "10");
    const int coins = Config::currCoin;
    // Each round lets a video load, runs the click animation and leaves two frames for the answer.
    // Without the first wait the press could find no video ready.
    for (int i = 0; i < 10; ++i) {
        Frames(2);  // the next video loads
        Press(video.btnBuy);
        Frames(2);
    }
    EXPECT_EQ(Config::currCoin, coins + 10 * 50);
    EXPECT_EQ(video.txtCountVideo->text, "0");
    EXPECT_FALSE(video.btnBuy->Interactable());
    // Calling the handler directly goes round the disabled button, so the daily limit has to hold
    // in the handler too.
    video.TouchBuy();  // the eleventh, even past the button
    Frames(3);
    EXPECT_EQ(Config::currCoin, coins + 10 * 50);

    Press(shop().btnClose);
    Seconds(0.5);
    eng::Clock::Pin(kPinnedUnix + 86400);
    Open();
    EXPECT_EQ(video.txtCountVideo->text, "10");
    EXPECT_TRUE(video.btnBuy->Interactable());
}

TEST_F(Shop, NoVideoOrAFailedOneSaysSoAndPaysNothing) {
    struct Case {
        Mode ads;
        const char* toast;
    };
    plugin->SetAdsMode(Mode::NoFill);  // nothing loads from the start
    // The order matters: the first row needs that nothing has loaded yet, while in the second a
    // video is there to be asked for and then fails.
    for (const Case& c :
         {Case{Mode::NoFill, "No Video Available!"}, Case{Mode::Fail, "Claim Reward Fail!"}}) {
        Play();
        SetAds(c.ads);
        Open();
        auto& video = Row<ItemShop_VideoCoin>("ItemShop_VideoCoin");
        const int coins = Config::currCoin;
        Press(video.btnBuy);
        Frames(3);
        EXPECT_EQ(Config::currCoin, coins);
        EXPECT_EQ(Toasts().back(), c.toast);
        EXPECT_FALSE(shop().lockGroup->activeSelf());
        // An attempt that pays nothing must not use up one of the day's ten videos.
        EXPECT_EQ(video.txtCountVideo->text, "10");
    }
}

// A store pack pays in two steps: the store's answer closes the shop and opens the reward popup,
// and the balance rises only when that popup is closed.
TEST_F(Shop, ACoinPackOpensTheRewardPopupAndClosesTheShopPayingOnCollect) {
    Play();
    Open();
    auto& pack = Row<ItemShopIAP>("ItemShopIAP_qv_1000_coins");
    EXPECT_FALSE(pack.txtPrice->text->empty());
    const int coins = Config::currCoin;
    Press(pack.btnBuy);
    Frames(2);
    EXPECT_FALSE(shop().IsOpen());
    ASSERT_TRUE(reward().IsOpen());
    // Coins that were bought are not offered for doubling by video.
    EXPECT_FALSE(reward().isShowCollectx2);
    EXPECT_FALSE(Config::GetBuyIAP(Config::IAP_ID::qv_1000_coins)) << "coin packs are not recorded";
    Seconds(1.5);
    Press(reward().btnClose);
    Seconds(0.5);
    EXPECT_EQ(Config::currCoin, coins + 1000);
}

TEST_F(Shop, AFailureOrAReportOfAnotherProductBuysNothing) {
    Play();
    Open();
    auto& pack = Row<ItemShopIAP>("ItemShopIAP_qv_2000_coins");
    const int coins = Config::currCoin;
    plugin->SetStoreMode(Store::Fail);
    Press(pack.btnBuy);
    Frames(2);
    EXPECT_EQ(Toasts().back(), "Buy Fail!");
    EXPECT_TRUE(shop().IsOpen());
    EXPECT_FALSE(shop().lockGroup->activeSelf());

    plugin->SetStoreMode(Store::Ok);
    // A plain tap and single frames, so that the stray report below lands between the request and
    // the store's queued answer. Press would run on for 0.3 s and could let that answer in first.
    TapUi(pack.btnBuy);
    for (int i = 0; i < 30 && !shop().lockGroup->activeSelf(); ++i) Frames(1);
    ReportPurchase("qv_5000_coins");  // not what was bought here
    EXPECT_TRUE(shop().IsOpen());
    EXPECT_FALSE(reward().IsOpen());
    EXPECT_FALSE(shop().lockGroup->activeSelf());
    Frames(2);  // the store's own answer
    EXPECT_FALSE(shop().IsOpen());
    ASSERT_TRUE(reward().IsOpen());
    // 2000 is this pack's content, so the stray report neither replaced the waiting purchase nor
    // cancelled it.
    EXPECT_EQ(reward().listDatas.at(0).countItem, 2000);
    EXPECT_EQ(Config::currCoin, coins) << "paid when collected";
}

TEST_F(Shop, RemovingAdvertsHidesTheOfferAtOnceAndTheButtonNextTime) {
    Play();
    Open();
    ShopPopup2& s = shop();
    ASSERT_TRUE(s.iapRemoveAd->gameObject().activeSelf());
    // The extra rows wait behind "More offers", hidden again at every opening.
    EXPECT_FALSE(s.listLoadMore_ItemShops.front()->activeSelf());
    Press(s.btnLoadMores);
    EXPECT_TRUE(s.listLoadMore_ItemShops.front()->activeSelf());
    EXPECT_FALSE(s.loadMoreObj->activeSelf());

    Press(s.iapRemoveAd->btnBuy);
    Frames(2);
    // The purchase leaves two records, the adverts switch and the product's own entry, and both
    // must be set.
    EXPECT_TRUE(Config::GetRemoveAd());
    EXPECT_TRUE(Config::GetBuyIAP(Config::IAP_ID::qv_remove_ads));
    EXPECT_FALSE(s.iapRemoveAd->gameObject().activeSelf());
    EXPECT_EQ(Toasts().back(), "RemoveAd Success!");
    EXPECT_FALSE(AdmobManager::instance->isInterstititalAds_Avaiable());

    // A remove-ads button set up afterwards is hidden.
    RemoveAdButton* button = nullptr;
    {
        // Built after the purchase, so the button has to read the stored state by itself; nothing
        // tells it that adverts were removed. It does so by the end of its first frame.
        eng::Engine::BuildScope scope(engine);
        eng::GameObject& go = engine.CreateUIObject("RemoveAd");
        button = &go.AddComponent<RemoveAdButton>();
        eng::GameObject& b = engine.CreateUIObject("btnRemoveAd", &go.transform());
        b.AddComponent<eng::Button>();
        button->btnRemoveAd = &b.AddComponent<PVUIButton>();
    }
    Frames(1);
    EXPECT_FALSE(button->btnRemoveAd->gameObject().activeSelf());

    Press(s.btnClose);
    Seconds(0.5);
    Open();
    EXPECT_FALSE(s.listLoadMore_ItemShops.front()->activeSelf());
    EXPECT_FALSE(s.iapRemoveAd->gameObject().activeSelf());
}

TEST_F(Shop, TheStarterPackRecordsItselfRemovesAdvertsAndListsItsContents) {
    Play();
    StartPackPopup* pack = nullptr;
    {
        eng::Engine::BuildScope scope(engine);
        // This popup is built by the test itself, once, and both cases below share it.
        pack = &BuildStartPackPopup(engine);
    }
    struct Case {
        Store store;
        const char* report;  // another product's success that arrives first
        bool bought;
        const char* toast;
    };
    // A failure records nothing; another product's report while the purchase waits changes
    // nothing but the blocker, and the store's own answer then completes the purchase.
    const Case cases[] = {{Store::Fail, nullptr, false, "Buy Fail!"},
                          {Store::Ok, "qv_mega_bundle", true, "Buy Success!"}};
    for (const Case& c : cases) {
        plugin->SetStoreMode(c.store);
        pack->ShowStartPack();
        Seconds(1.2);
        EXPECT_FALSE(pack->txtPrice->text->empty());
        TapUi(pack->btnBuy);
        for (int i = 0; i < 30 && !pack->lockGroup->activeSelf(); ++i) Frames(1);
        // The null check is needed because ReportPurchase takes a std::string, which cannot be
        // made from a null pointer.
        if (c.report) {
            ReportPurchase(c.report);
            EXPECT_FALSE(pack->lockGroup->activeSelf());
            EXPECT_FALSE(Config::GetRemoveAd());
            EXPECT_TRUE(pack->IsOpen());
        }
        Frames(2);
        const std::vector<std::string> toasts = Toasts();
        EXPECT_EQ(Config::GetBuyIAP(Config::IAP_ID::qv_starter_bundle), c.bought);
        EXPECT_EQ(Config::GetRemoveAd(), c.bought);
        EXPECT_EQ(pack->IsOpen(), !c.bought);
        EXPECT_EQ(reward().IsOpen(), c.bought);
        // Bought: the contents are owed until the reward popup pays them.
        EXPECT_EQ(Config::GetPendingReward().size(),
                  c.bought ? pack->configPackData.configItemShopDatas.size() : 0u);
        if (c.toast) {
            // Exactly one: a missing toast and a repeated one both fail, and the other case's
            // toast is not counted because its text differs.
            EXPECT_EQ(std::count(toasts.begin(), toasts.end(), c.toast), 1) << c.toast;
        }
        if (!c.bought) {
            // A failed purchase leaves the popup open, so it is closed here for the next pass to
            // show it afresh.
            Press(pack->btnClose);
            Seconds(0.5);
        }
    }
    // The reward popup is still open from the second case. The sizes are asserted first, so the
    // loop cannot index past the shorter list; the entries must then match in order, kind and
    // count.
    ASSERT_EQ(reward().listDatas.size(), pack->configPackData.configItemShopDatas.size());
    for (size_t i = 0; i < reward().listDatas.size(); ++i) {
        EXPECT_EQ(reward().listDatas[i].shopItemType,
                  pack->configPackData.configItemShopDatas[i].shopItemType);
        EXPECT_EQ(reward().listDatas[i].countItem,
                  pack->configPackData.configItemShopDatas[i].countItem);
    }
}

}  // namespace
