// The native bridge and the two facades against the stand-in plugin: start-up, the advert life
// cycles, result codes, pacing, remove-ads and purchases.
#include <gmock/gmock.h>

#include <utility>

#include "MonetisationFixture.h"

using namespace monetisationtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Services, StartUpAsksForThePricesStartsTheAdvertsAndSurvivesSceneLoads) {
    // The order counts here: the price query goes out before the advert start. It travels as a
    // BuyProduct command with "queryAll" in place of a product id, so there is no separate query
    // method to look for.
    EXPECT_THAT(startUp, ElementsAre(Cmd("BuyProduct", "queryAll"), Cmd("initIronSource")));
    // The fixture's two frames have already run, so the plugin's answers to both start-up commands
    // are in by now.
    EXPECT_EQ(bridge().products.size(), 9u);
    EXPECT_EQ(store().GetLocalizedPriceString("qv_1000_coins"), "$0.99");
    EXPECT_EQ(store().GetLocalizedPriceString("qv_unknown"), "");
    EXPECT_TRUE(bridge().IsLoadInterAd());
    EXPECT_TRUE(bridge().IsLoadReward());

    AndroidUtils* before = &bridge();
    engine.RegisterScene("Other", [](eng::Engine& e) { e.CreateObject("thing"); });
    engine.LoadSceneImmediate("Other");
    // A second call must leave the living services alone. The checks below compare the bridge's
    // address and count its objects, since a duplicate would also send the start-up commands
    // again.
    CreateMonetisationServices(engine);  // what the next scene's builder does: nothing new
    Frames(2);
    EXPECT_EQ(AndroidUtils::instance, before);
    EXPECT_NE(AdmobManager::instance, nullptr);
    EXPECT_NE(PurchaserManager::instance, nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<AndroidUtils>().size(), 1u);
    EXPECT_THAT(Sent(), IsEmpty()) << "the price query and the advert start are sent once a run";
}

TEST_F(Services, InterstitialIsShownOnceThenOnlyPreloadedUntilTheNextLoad) {
    // Start-up has already loaded an interstitial, so the flag is cleared by hand. NoFill then
    // keeps the preloads below from being answered with a new load.
    bridge().interAdLoadFinish = false;
    plugin->SetAdsMode(eng::DesktopPlugin::AdsMode::NoFill);
    AdsRecorder r;
    ads().InterstitialAd_CallBack = r.Callback();
    // Asking has a side effect: with nothing loaded, the query itself sends a preload. Callers
    // that ask repeatedly therefore also request repeatedly.
    EXPECT_FALSE(ads().isInterstititalAds_Avaiable());
    EXPECT_THAT(Sent(), ElementsAre(Cmd("PreLoadInterAD")));
    ads().ShowInterstitialAd();
    EXPECT_THAT(Sent(), ElementsAre(Cmd("PreLoadInterAD")));
    Frames(5);
    EXPECT_THAT(r.calls, IsEmpty()) << "a missing interstitial answers nothing";

    plugin->SetAdsMode(eng::DesktopPlugin::AdsMode::Fill);
    FromJava("LoadInterADCb");
    EXPECT_TRUE(ads().isInterstititalAds_Avaiable());
    EXPECT_THAT(Sent(), IsEmpty());
    // The loaded flag drops at the show call itself, before a frame has run. That is why the
    // second request below turns into a preload and the callback is answered once, not twice.
    ads().ShowInterstitialAd_CallBack(r.Callback());
    EXPECT_THAT(Sent(), ElementsAre(Cmd("ShowInterAD")));
    EXPECT_FALSE(bridge().IsLoadInterAd());
    ads().ShowInterstitialAd();  // a second request before the next load
    EXPECT_THAT(Sent(), ElementsAre(Cmd("PreLoadInterAD")));
    Frames(3);
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS)) << "closed exactly once";
    EXPECT_EQ(ads().timeLastShowIntertitial, Config::GetTimeStamp());
}

// The codes are sent without a show request, so the parsing is tested alone. "0" pays out, "1" and
// "2" fail, and the rest leave the callback uncalled. Text that merely resembles a zero, such as "
// 0" or "0.0", must not pay, nor may a number too large for 64 bits.
TEST_F(Services, RewardedResultCodes) {
    const struct {
        const char* code;
        std::vector<ADS> calls;
        bool paysOut;
    } cases[] = {
        {"0", {ADS::SUCCESS}, true},
        {"1", {ADS::FAIL}, false},
        {"2", {ADS::FAIL}, false},
        {"3", {}, false},
        {"-1", {}, false},
        {"x", {}, false},
        {"", {}, false},
        {" 0", {}, false},
        {"0.0", {}, false},
        {"99999999999999999999", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AdsRecorder r;
        ads().RewardAd_CallBack = r.Callback();
        // Reset each round, so that a stamp left by the paying "0" case cannot pass for one set by
        // a later code.
        ads().timeLastShowReward = 0;
        FromJava("ShowRewardedAdCb", c.code);
        EXPECT_EQ(r.calls, c.calls);
        EXPECT_EQ(ads().timeLastShowReward, c.paysOut ? Config::GetTimeStamp() : 0);
    }
}

TEST_F(Services, AWatchedVideoPaysOutThenTheNextOneLoads) {
    ASSERT_TRUE(ads().isRewardAds_Avaiable());
    // Empties the command list, so the next check sees just what the show call sends.
    Sent();
    AdsRecorder r;
    ads().ShowRewardAd_CallBack(r.Callback(), "test", 3);
    EXPECT_THAT(Sent(), ElementsAre(Cmd("ShowRewardedAd")));
    // This differs from the interstitial, whose flag drops as soon as it is shown.
    EXPECT_TRUE(bridge().IsLoadReward()) << "only RewardADCb marks the video used up";
    Frames(1);
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS));
    EXPECT_FALSE(bridge().IsLoadReward());
    // The preload for the next video goes out in the same frame as the answer, and its load has
    // arrived two frames later.
    EXPECT_THAT(Sent(), ElementsAre(Cmd("PreLoadRewardAD")));
    Frames(2);
    EXPECT_TRUE(bridge().IsLoadReward());
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS)) << "the stored callback is not called again";
}

TEST_F(Services, AVideoAskedForWhileNoneIsLoadedFailsOnTheNextFrame) {
    plugin->SetAdsMode(eng::DesktopPlugin::AdsMode::NoFill);
    bridge().rewardAdIsLoadFinish = false;
    Sent();
    EXPECT_FALSE(ads().isRewardAds_Avaiable());
    EXPECT_THAT(Sent(), ElementsAre(Cmd("PreLoadRewardAD")));

    AdsRecorder r;
    ads().ShowRewardAd_CallBack(r.Callback(), "test", 3);
    EXPECT_THAT(Sent(), ElementsAre(Cmd("PreLoadRewardAD")));
    // The failure is held back for a frame, so a screen never gets its callback while still inside
    // its own show call. The ten extra frames at the end check that it is not repeated.
    EXPECT_THAT(r.calls, IsEmpty());
    Frames(1);
    EXPECT_THAT(r.calls, ElementsAre(ADS::FAIL));
    Frames(10);
    EXPECT_THAT(r.calls, ElementsAre(ADS::FAIL));
}

// Videos and interstitials differ on failure: a video reports FAIL, while an interstitial reports
// SUCCESS in all three modes, because its callback means that the screen may go on, not that an
// advert was seen.
TEST_F(Services, ShownAdvertsAnswerByTheAdsMode) {
    using Mode = eng::DesktopPlugin::AdsMode;
    const struct {
        Mode mode;
        std::vector<ADS> video;
    } cases[] = {
        {Mode::Fill, {ADS::SUCCESS}}, {Mode::Fail, {ADS::FAIL}}, {Mode::NoFill, {ADS::FAIL}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The bridge still believes in its adverts (the network changed its mind since).
        bridge().interAdLoadFinish = bridge().rewardAdIsLoadFinish = true;
        plugin->SetAdsMode(c.mode);
        AdsRecorder video, inter;
        ads().ShowRewardAd_CallBack(video.Callback(), "test", 1);
        // The pinned clock does not move between rounds, yet each interstitial is answered. Pacing
        // belongs to isInterstititalAds_Avaiable; the show call does not apply it, so a caller
        // that wants pacing has to ask first.
        ads().ShowInterstitialAd_CallBack(inter.Callback());
        Frames(2);
        EXPECT_EQ(video.calls, c.video);
        EXPECT_THAT(inter.calls, ElementsAre(ADS::SUCCESS)) << "every interstitial closes once";
        plugin->SetAdsMode(Mode::Fill);
        Frames(2);
    }
    // Back to a filling network, the video that failed to load is there at the next try.
    AdsRecorder after;
    ads().ShowRewardAd_CallBack(after.Callback(), "test", 1);
    Frames(1);
    EXPECT_THAT(after.calls, ElementsAre(ADS::SUCCESS));
}

TEST_F(Services, PacingAfterAPaidOutVideoAndAfterAClosedInterstitial) {
    // The first interstitial of a run passes as soon as one is loaded.
    EXPECT_TRUE(ads().isInterstititalAds_Avaiable());

    // A paid-out video stamps timeLastShowReward, and the interstitial pacing counts from that
    // too.
    FromJava("ShowRewardedAdCb", "0");
    const struct {
        int64_t shift;
        bool allowed;
        const char* refusal;
    } afterVideo[] = {{30, false, "NOT Show    InterstitialAd"}, {1, true, nullptr}};
    // The shifts add up: 30 seconds after the video is refused, and one more, 31 in all, is
    // allowed. The gap must be longer than 30 seconds, not equal to it.
    for (const auto& step : afterVideo) {
        eng::Clock::Shift(step.shift);  // what the driver's `clock +SECONDS` does
        log.clear();
        EXPECT_EQ(ads().isInterstititalAds_Avaiable(), step.allowed);
        if (step.refusal) {
            EXPECT_EQ(log, std::vector<std::string>{step.refusal});
        }
    }

    ads().ShowInterstitialAd_CallBack([](ADS) {});
    Frames(1);
    const int64_t closed = ads().timeLastShowIntertitial;
    // Showing used up the loaded interstitial. Without this load the next refusal would come from
    // the missing advert and not from the pacing.
    FromJava("LoadInterADCb");
    // The video is now 31 + 45 = 76 seconds back, well past its own gap, so this refusal comes
    // from the interstitial's gap alone. 45 seconds is refused and 46 is allowed.
    eng::Clock::Shift(45);
    log.clear();
    EXPECT_FALSE(ads().isInterstititalAds_Avaiable());
    const int64_t now = Config::GetTimeStamp();
    EXPECT_EQ(
        log,
        (std::vector<std::string>{
            "isInterstititalAds_AvaiableisInterstititalAds_AvaiableisInterstititalAds_Avaiable",
            std::to_string(now), std::to_string(closed), "45",
            "NOT Show AAAAAAAAAAAAAAAAAA  InterstitialAd"}));
    eng::Clock::Shift(1);
    EXPECT_TRUE(ads().isInterstititalAds_Avaiable());
}

TEST_F(Services, RemoveAdsStopsInterstitialsAndTheBannerButNotVideos) {
    ads().Request_Banner();
    EXPECT_THAT(Sent(), ElementsAre(Cmd("RequestBanner")));
    Config::SetRemoveAd();
    // With nothing loaded, the query would normally send a preload, so the empty command list
    // below shows that remove-ads is checked before that step. The empty log shows that the pacing
    // refusals are not reached either.
    bridge().interAdLoadFinish = false;
    log.clear();
    EXPECT_FALSE(ads().isInterstititalAds_Avaiable());
    ads().Request_Banner();
    EXPECT_THAT(Sent(), IsEmpty()) << "no preload either";
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(ads().isRewardAds_Avaiable());
}

TEST_F(Services, PurchaseResultsReachTheStoredCallbackWhateverTheProduct) {
    std::vector<std::pair<std::string, IAP>> got;
    auto record = [&](const std::string& key, IAP s) { got.emplace_back(key, s); };
    // This answer must leave no trace: the list checked at the end starts with the mega bundle.
    FromJava("BuySuccess", "qv_piggy_bank");  // before any request: the do-nothing callback

    store().BuyConsumable(Config::IAP_ID::qv_mega_bundle, record);
    EXPECT_THAT(Sent(), ElementsAre(Cmd("BuyProduct", "qv_mega_bundle")));
    Frames(1);
    plugin->SetStoreMode(eng::DesktopPlugin::StoreMode::Fail);
    store().BuyConsumable(Config::IAP_ID::qv_remove_ads, record);
    Frames(1);
    // The callback stays stored after it has answered, and it is handed the id that the Java side
    // names, even an empty one. A screen must therefore go by the key it receives, not by the
    // product it asked for.
    FromJava("BuySuccess", "qv_starter_bundle");  // another product, unasked
    FromJava("BuyFail", "");
    using P = std::pair<std::string, IAP>;
    EXPECT_THAT(got, ElementsAre(P{"qv_mega_bundle", IAP::SUCCESS}, P{"qv_remove_ads", IAP::FAIL},
                                 P{"qv_starter_bundle", IAP::SUCCESS}, P{"", IAP::FAIL}));
    EXPECT_TRUE(store().IsInitialized());
}

// The facade has to let go of its stored callback before calling it. If it cleared the callback
// afterwards, it would wipe out the request made inside, and the count would stop at 1.
TEST_F(Services, ACallbackMayStartTheNextRequestFromInsideItself) {
    int videos = 0;
    std::function<void(ADS)> again = [&](ADS) {
        // Answers 1 and 2 each start another video and answer 3 does not, so the chain ends at
        // three. The twelve frames leave room for a fourth to show up if one were started.
        if (++videos < 3) ads().ShowRewardAd_CallBack(again, "chain", 1);
    };
    ads().ShowRewardAd_CallBack(again, "chain", 1);
    Frames(12);
    EXPECT_EQ(videos, 3);
}

// The services outlive the scene, but the screens behind these callbacks do not. The load has to
// drop all three, or a late answer would call into destroyed objects.
TEST_F(Services, AnswersAfterASceneChangeNoLongerReachTheScreensThatAsked) {
    AdsRecorder r;
    bool bought = false;
    ads().RewardAd_CallBack = r.Callback();
    ads().InterstitialAd_CallBack = r.Callback();
    store().PurchaserManager_Callback = [&](const std::string&, IAP) { bought = true; };
    engine.RegisterScene("Other", [](eng::Engine& e) { e.CreateObject("thing"); });
    engine.LoadSceneImmediate("Other");
    FromJava("ShowRewardedAdCb", "0");
    FromJava("CloseInterstitialAd");
    FromJava("BuySuccess", "qv_piggy_bank");
    EXPECT_THAT(r.calls, IsEmpty());
    EXPECT_FALSE(bought) << "not told; a pending purchase pays from its record (HeldAnswers)";
}

// A plugin that holds its answers: an interstitial that never reports closed (a phone whose
// advert service loses the close) and a purchase answered only when the test says so (a store
// busy for a long time).
class HeldAnswers : public Services {
  protected:
    struct Stage : eng::DesktopPlugin::Stage {
        // The close callback is dropped, so this advert can never report closed, and showing stays
        // true from then on.
        void ShowInterstitial(std::function<void()>) override { showing = true; }
        void ShowRewarded(std::function<void(bool)> done) override { done(true); }
        void ShowPurchase(const eng::DesktopPlugin::Product&,
                          std::function<void(bool)> done) override {
            // Kept for the test to call, so the answer can come after a scene change.
            purchase = std::move(done);
        }
        bool IsShowing() const override { return showing; }
        bool showing = false;
        std::function<void(bool)> purchase;
    };
    // The base constructor runs the stage maker before this class's own members exist, so the
    // lambda cannot write to the stage member. It leaves the pointer in the static instead, and
    // the member copies it once the base is built.
    HeldAnswers()
        : Services(StageMaker([]() -> std::unique_ptr<eng::DesktopPlugin::Stage> {
              auto s = std::make_unique<Stage>();
              made = s.get();
              return s;
          })),
          stage(made) {}
    static inline Stage* made = nullptr;  // the stage made while the base is built
    // Not owned: the plugin holds the stage, so the pointer is good while that plugin stays
    // installed.
    Stage* stage;
};

TEST_F(HeldAnswers, AnInterstitialThatNeverReportsClosedCountsAsClosedAfterAMinute) {
    AdsRecorder r;
    ads().ShowInterstitialAd_CallBack(r.Callback());
    EXPECT_THAT(Sent(), ElementsAre(Cmd("ShowInterAD")));
    // The timeout in seconds becomes frames at the 60 ticks a second that Frames runs.
    const int minute = static_cast<int>(AdmobManager::INTERSTITIAL_CLOSE_TIMEOUT * 60);
    Frames(minute - 2);
    EXPECT_THAT(r.calls, IsEmpty()) << "still on show";
    log.clear();
    // Two frames short of the limit and then one past it: the check brackets the timeout without
    // resting on an exact frame. The wall clock stays pinned meanwhile, so the wait is measured by
    // engine ticks.
    Frames(3);
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS)) << "the screen goes on";
    EXPECT_EQ(ads().timeLastShowIntertitial, Config::GetTimeStamp()) << "paced as a closed one";
    EXPECT_THAT(log, ElementsAre(::testing::HasSubstr("did not report closed")));

    FromJava("CloseInterstitialAd");  // the close, reported late after all
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS)) << "the requester goes on once";

    // An interstitial that closes in time (the busy stage fails it: closed at once) is not timed
    // out afterwards.
    AdsRecorder next;
    FromJava("LoadInterADCb");
    ads().ShowInterstitialAd_CallBack(next.Callback());
    Frames(minute + 10);
    EXPECT_THAT(next.calls, ElementsAre(ADS::SUCCESS));
}

TEST_F(HeldAnswers, APurchaseAnsweredAfterASceneChangeIsSettledOnceFromItsRecord) {
    const struct {
        bool bought;
        int coins;  // added
    } cases[] = {{true, 1000}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bought);
        Config::SetCoin(0);
        bool screenHeard = false;
        // The record is written before the purchase starts. It lists what the product gives, here
        // 1000 coins, so the payment can be made without the screen that asked.
        Config::SetPendingPurchase(
            {Config::IAP_ID::qv_1000_coins, {{Config::SHOPITEM::COIN, 1000, 0}}});
        store().BuyConsumable(Config::IAP_ID::qv_1000_coins,
                              [&](const std::string&, IAP) { screenHeard = true; });
        Frames(1);
        ASSERT_TRUE(stage->purchase) << "the store's dialog is up";
        engine.RegisterScene("Other", [](eng::Engine& e) { e.CreateObject("thing"); });
        engine.LoadSceneImmediate("Other");
        // Takes the held answer out of the stage as it is called. The second round's check for a
        // dialog then cannot be satisfied by the first round's leftover.
        std::exchange(stage->purchase, nullptr)(c.bought);
        Frames(1);
        EXPECT_FALSE(screenHeard) << "the screen that asked is gone";
        EXPECT_EQ(Config::currCoin, c.coins);
        // The record goes on failure as well as on success. With it gone, the repeated answer
        // below has nothing left to pay from, and the coins stay at 1000 or 0.
        EXPECT_FALSE(Config::GetPendingPurchase(Config::IAP_ID::qv_1000_coins)) << "struck";
        FromJava(c.bought ? "BuySuccess" : "BuyFail", "qv_1000_coins");  // said again
        EXPECT_EQ(Config::currCoin, c.coins) << "settled once";
    }
}
