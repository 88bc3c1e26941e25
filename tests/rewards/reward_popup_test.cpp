// The reward popup: what each collect path pays, once, and where the game state goes; the prizes
// owed are struck off by the collect that pays them, not before.
#include "RewardFixture.h"

namespace {

using namespace rewardtest;
using Mode = eng::DesktopPlugin::AdsMode;

TEST_F(Rewards, CollectAndCollectDoublePayOnceEach) {
    struct Case {
        const char* name;
        std::vector<ConfigItemShopData> list;
        bool watch;  // collect double by video, else collect
        Mode ads;
        int coins, hints;  // gained
    };
    const Case cases[] = {
        {"collect", {{Item::COIN, 120, 0}, {Item::SUGGEST, 2, 0}}, false, Mode::Fill, 120, 2},
        {"double", {{Item::COIN, 50, 0}}, true, Mode::Fill, 100, 0},
        {"no video", {{Item::COIN, 50, 0}}, true, Mode::NoFill, 0, 0},
        {"failed video", {{Item::COIN, 50, 0}}, true, Mode::Fail, 0, 0},
        {"empty", {}, false, Mode::Fill, 0, 0},
    };
    for (const Case& c : cases) {
        Play();
        SetAds(c.ads);
        const int coins = Config::currCoin, hints = Config::GetCount_ItemHelp(Help::SUGGEST);
        Config::AddPendingReward(c.list);  // as the screens that hand it prizes do
        gpm().OpenRewardPopup(c.list, true);
        EXPECT_EQ(Config::gameState, Game::WIN) << c.name;
        Seconds(1.5);  // both buttons show at 1.0 s
        ASSERT_TRUE(reward().btnWatchAds->gameObject().activeInHierarchy()) << c.name;
        // A tap on the chosen button and, at once, on both: nothing more.
        TapUi(c.watch ? reward().btnWatchAds : reward().btnClose);
        TapUi(reward().btnClose);
        TapUi(reward().btnWatchAds);
        Seconds(1);
        FromJava("ShowRewardedAdCb", "0");  // a repeated report of a watched video
        EXPECT_EQ(Config::currCoin - coins, c.coins) << c.name;
        EXPECT_EQ(Config::GetCount_ItemHelp(Help::SUGGEST) - hints, c.hints) << c.name;
        EXPECT_EQ(reward().IsOpen(), c.coins == 0 && c.watch) << c.name;
        if (reward().IsOpen()) {
            // Without a video the normal collect still works.
            EXPECT_FALSE(reward().lockGroup->activeSelf()) << c.name;
            EXPECT_EQ(Config::GetPendingReward().size(), c.list.size()) << c.name;
            Press(reward().btnClose);
            Seconds(1);
            EXPECT_EQ(Config::currCoin - coins, 50) << c.name;
            EXPECT_FALSE(reward().IsOpen()) << c.name;
        }
        EXPECT_EQ(Config::gameState, Game::PLAYING) << c.name;
        EXPECT_TRUE(Config::GetPendingReward().empty()) << c.name;
    }
}

TEST_F(Rewards, AVideoAnswerAfterTheSceneIsGoneCreditsNothing) {
    Play();
    SetAds(Mode::Fill);
    gpm().OpenRewardPopup({{Item::COIN, 50, 0}}, true);
    Seconds(1.5);
    TapUi(reward().btnWatchAds);
    // The click animation ends and the video is asked for; its answer comes a frame later.
    for (int i = 0; i < 30 && !reward().lockGroup->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(reward().lockGroup->activeSelf());
    const int coins = Config::currCoin;
    Start(6, kSmallLevel);  // the play scene is left and built again before the answer
    Frames(3);
    FromJava("ShowRewardedAdCb", "0");
    EXPECT_EQ(Config::currCoin, coins);
}

}  // namespace
