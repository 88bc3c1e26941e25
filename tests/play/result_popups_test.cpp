// The play scene's own popups on the headless engine with the desktop's stand-in plugin (every
// advert answers on the next frame): what the win, lose, pause and booster popups pay and take,
// once each, when their parts appear, and where the back input goes.
#include <gmock/gmock.h>

#include "../rewards/RewardFixture.h"

namespace {

using rewardtest::ADS;
using rewardtest::Game;
using rewardtest::Help;
using AdsMode = eng::DesktopPlugin::AdsMode;
using ::testing::Contains;

bool Shown(const eng::Component* c) {
    return c->gameObject().activeInHierarchy();
}

class Popups : public rewardtest::Rewards {
  protected:
    WinPopup2& win() { return *gpm().winPopup; }
    LosePopup2& lose() { return *gpm().losePopup; }
    PausePopup2& pause() { return *gpm().pausePopup; }
    BuyItemPopup& buy() { return *gpm().buyItemPopup; }

    // Steps frames until the x-reward marker is rising through [from, to).
    void MarkerAt(float from, float to) {
        float last = win().sliderReward->value();
        for (int f = 0; f < 600; ++f) {
            Frames(1);
            const float v = win().sliderReward->value();
            if (v > last && v >= from && v < to) return;
            last = v;
        }
        FAIL() << "the marker never rose through [" << from << ", " << to << ")";
    }
    std::vector<std::string> PluginMethods() {
        std::vector<std::string> out;
        for (const auto& c : plugin->TakeCommands()) out.push_back(c.method);
        return out;
    }
};

TEST_F(Popups, WinBooksTheStarsAndPaysTheClaimOnce) {
    struct Case {
        const char* name;
        int level;
        int selected;  // Config::currSelectLevel: the level picked or won last in this run
        int stored;    // the level's best before, 0: never won
        int stars;
        bool video;  // the multiplied claim, stopped in the middle (x5)
        int coins;
        int chest;
        const char* plain;
        const char* multiplied;  // the label at the moment the marker stopped
        bool videoOffered;       // nothing multiplied is nothing: no video for "+0"
    };
    const Case cases[] = {
        {"first win, 3 stars, plain", 6, 6, 0, 3, false, 5, 3, "+5", "+25", true},
        {"first win, 3 stars, x5", 7, 7, 0, 3, true, 25, 3, "+5", "+25", true},
        {"replay with fewer stars", 8, 8, 3, 1, false, 2, 0, "+2", "+10", true},
        {"no star", 9, 9, 0, 0, false, 0, 0, "+0", "+0", false},
        // Nothing picked or won yet in this run, and level 1 has 3 stars: the new stars count.
        {"first win of a run", 10, 1, 0, 3, false, 5, 3, "+5", "+25", true},
    };
    Config::SetLevelStar(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        SetAds(AdsMode::Fill);
        if (c.stored) Config::SetLevelStar(c.level, c.stored);
        Config::currSelectLevel = c.selected;
        Config::SetChestCountStar(0);
        Config::SetCoin(0);
        win().ShowWinPopup(c.level, c.stars, 99);
        Seconds(1.2);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(win().listStars[size_t(i)]->activeSelf(), i < c.stars) << "star " << i;
        EXPECT_EQ(Config::LevelStar(c.level), std::max(c.stored, c.stars)) << "the best is kept";
        EXPECT_EQ(Config::GetChestCountStar(), c.chest);
        EXPECT_EQ(win().txtClaimCoin->text, c.plain);
        EXPECT_EQ(Shown(win().btnClaimxReward), c.videoOffered);
        EXPECT_TRUE(Shown(win().btnClaim));
        // Owed with the win, until the claim pays it.
        EXPECT_EQ(Config::GetPendingReward().size(), c.coins ? 1u : 0u);
        if (c.video) {
            MarkerAt(0.45f, 0.55f);
            Press(win().btnClaimxReward);
        } else {
            Press(win().btnClaim);
        }
        Frames(2);  // the video's answer
        EXPECT_EQ(Config::currCoin, c.coins);
        EXPECT_TRUE(Config::GetPendingReward().empty());
        if (c.video) {
            EXPECT_EQ(win().txtClaimxRewardCoin->text, c.multiplied);
        }
        // A repeated payout report, a second tap: nothing more.
        FromJava("ShowRewardedAdCb", "0");
        win().TouchClaim();
        win().TouchClaimxReward();
        Frames(2);
        EXPECT_EQ(Config::currCoin, c.coins);
        // The reward panel leaves, the action panel comes: next level at once, home 2 s later.
        Seconds(0.5);
        EXPECT_TRUE(Shown(win().popupAction));
        EXPECT_TRUE(Shown(win().btnNextLevel));
        EXPECT_FALSE(Shown(win().btnHome));
        Seconds(2.0);
        EXPECT_TRUE(Shown(win().btnHome));
    }
}

TEST_F(Popups, TheMultiplierSeenAtTheTapIsPaid) {
    struct Case {
        float from, to;
        int paid;  // of 5 coins (3 stars)
    };
    // 0.25 s of click animation later the marker would stand at 0.61..0.64 (x4) and 0.43..0.47
    // (x5): only a marker stopped at the tap pays x4 and x3.
    const Case cases[] = {{0.36f, 0.39f, 20}, {0.18f, 0.22f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Play();
        SetAds(AdsMode::Fill);
        Config::SetCoin(0);
        win().ShowWinPopup(6, 3, 0);
        Seconds(1.2);
        MarkerAt(c.from, c.to);
        const float at = win().sliderReward->value();
        Press(win().btnClaimxReward);
        Frames(2);
        EXPECT_EQ(win().sliderReward->value(), at) << "the marker stopped at the tap";
        EXPECT_EQ(Config::currCoin, c.paid);
    }
}

TEST_F(Popups, AVideoThatDoesNotPayCreditsNothingAndLeavesTheOffer) {
    struct Case {
        AdsMode mode;
        const char* toast;
    };
    // Without a video from the start nothing has loaded; then one loads but fails to show.
    const Case cases[] = {{AdsMode::NoFill, "No Video Available!"},
                          {AdsMode::Fail, "Claim Reward Fail!"}};
    plugin->SetAdsMode(AdsMode::NoFill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        Play();
        SetAds(c.mode);
        Config::SetCoin(0);
        win().ShowWinPopup(6, 3, 0);
        Seconds(1.2);
        Press(win().btnClaimxReward);
        Frames(3);
        EXPECT_EQ(Config::currCoin, 0);
        EXPECT_THAT(Toasts(), Contains(c.toast));
        EXPECT_FALSE(win().lockGroup->activeSelf());
        EXPECT_TRUE(Shown(win().popupReward));
        Press(win().btnClaim);  // the plain claim still works
        EXPECT_EQ(Config::currCoin, 5);
    }
}

TEST_F(Popups, ReviveForCoinsOrVideoOncePerPlay) {
    Play();
    // 99 coins: the shop opens over the offer; nothing changes.
    Config::SetCoin(99);
    gpm().SetGameLose();
    Seconds(0.4);
    Press(lose().btnContinue_Coin);
    EXPECT_TRUE(Shown(gpm().shopPopup));
    EXPECT_EQ(Config::currCoin, 99);
    EXPECT_EQ(Config::gameState, Game::LOSE);
    EXPECT_TRUE(Shown(lose().popupReward));
    gpm().shopPopup->gameObject().SetActive(false);

    // A failed video: the offer stays, nothing is taken.
    SetAds(AdsMode::Fail);
    Press(lose().btnContinue_Video);
    Frames(3);
    EXPECT_THAT(Toasts(), Contains("Revive Fail!"));
    EXPECT_EQ(Config::gameState, Game::LOSE);
    EXPECT_FALSE(gpm().isRevive);

    // A video that pays revives once, however often the answer comes.
    SetAds(AdsMode::Fill);
    Press(lose().btnContinue_Video);
    Frames(2);
    EXPECT_TRUE(gpm().isRevive);
    EXPECT_EQ(Config::gameState, Game::LOSE) << "while the offer hides";
    Seconds(1);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    const int revives = LogCount("111111111111111111111111111");
    FromJava("ShowRewardedAdCb", "0");
    lose().TouchContinue_Coin();
    Seconds(0.5);
    EXPECT_EQ(LogCount("111111111111111111111111111"), revives);
    EXPECT_EQ(Config::currCoin, 99);
    EXPECT_FALSE(IsOpen("LosePopup2"));
}

TEST_F(Popups, DeclineShowsRestartAtOnceAndHomeTwoSecondsLater) {
    Play();
    gpm().SetGameLose();
    Seconds(2.7);
    EXPECT_FALSE(Shown(lose().btnNoThanks)) << "not before 2.8 s";
    Seconds(0.15);
    ASSERT_TRUE(Shown(lose().btnNoThanks));
    Press(lose().btnNoThanks);
    for (int f = 0; f < 60 && !Shown(lose().popupAction); ++f) Frames(1);
    ASSERT_TRUE(Shown(lose().popupAction));
    EXPECT_FALSE(Shown(lose().btnRestart));
    Seconds(0.12);
    EXPECT_TRUE(Shown(lose().btnRestart));
    EXPECT_FALSE(Shown(lose().btnHome));
    Seconds(2.0);
    EXPECT_TRUE(Shown(lose().btnHome));
    EXPECT_FALSE(gpm().isRevive);
}

TEST_F(Popups, PauseTogglesAreStoredAtOnceAndResumeWaitsForTheHide) {
    Play();
    Press(gpm().btnPause);
    ASSERT_EQ(Config::gameState, Game::PAUSE);
    Seconds(1);
    const bool sound = Config::isSound, music = Config::isMusic;
    pause().TouchSound();
    EXPECT_EQ(Config::isSound, !sound);
    EXPECT_EQ(config.store().GetInt("sound", -1), sound ? 0 : 1);
    EXPECT_EQ(pause().iconSound->sprite, sound ? pause().soundOff : pause().soundOn);
    pause().TouchSound();
    EXPECT_EQ(Config::isSound, sound);
    EXPECT_EQ(pause().iconSound->sprite, sound ? pause().soundOn : pause().soundOff);
    pause().TouchMusic();
    EXPECT_EQ(config.store().GetInt("music", -1), music ? 0 : 1);
    EXPECT_EQ(pause().iconMusic->sprite, music ? pause().musicOff : pause().musicOn);
    EXPECT_EQ(sounds->MusicPlaying(), !music);
    sounds->TakePlayed();
    pause().TouchMusic();
    EXPECT_EQ(sounds->MusicPlaying(), music);
    if (music) {
        EXPECT_THAT(sounds->TakePlayed(), Contains("music")) << "the track again";
    }

    Press(pause().btnClose);
    EXPECT_EQ(Config::gameState, Game::PAUSE) << "the panel is still hiding";
    Seconds(0.25);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
    EXPECT_FALSE(IsOpen("PausePopup2"));
}

TEST_F(Popups, RateFromPauseOpensTheRatingPopupOverThePausedGame) {
    Play();
    Press(gpm().btnPause);
    Seconds(1);
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        Press(pause().btnRate);
        EXPECT_FALSE(Shown(gpm().ratePopup)) << "half a second after the click";
        Seconds(0.6);
        ASSERT_TRUE(Shown(gpm().ratePopup));
        EXPECT_TRUE(IsOpen("PausePopup2")) << "the pause popup stays open under it";
        Seconds(1);
        engine.back.Press();  // the topmost close is the rating popup's, each time it opens
        Seconds(0.6);
        EXPECT_FALSE(Shown(gpm().ratePopup));
        EXPECT_TRUE(IsOpen("PausePopup2"));
        EXPECT_EQ(Config::gameState, Game::PAUSE);
    }
    EXPECT_FALSE(Config::GetRate());

    Press(pause().btnRate);
    Seconds(1.5);
    Press(gpm().ratePopup->btnLike);
    EXPECT_TRUE(Config::GetRate());
    EXPECT_FALSE(Shown(gpm().ratePopup));
    EXPECT_EQ(Config::gameState, Game::PAUSE);
}

TEST_F(Popups, HomeFromPauseAsksForAnInterstitialOnlyFromLevelTwo) {
    for (int reached : {1, 2}) {
        SCOPED_TRACE(reached);
        Play();
        Config::currLevel = reached;
        // An interstitial loaded and due.
        AdmobManager::instance->isInterstititalAds_Avaiable();
        Frames(2);
        PluginMethods();
        Press(gpm().btnPause);
        Seconds(1);
        Press(pause().btnHome);
        EXPECT_EQ(engine.time.timeScale, 1);
        const std::vector<std::string> sent = PluginMethods();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "ShowInterAD"), reached == 1 ? 0 : 1);
    }
}

TEST_F(Popups, BuyingBoostersForCoinsDownToNotEnough) {
    Play();
    Config::SetCount_ItemHelp(Help::UNDO, 0);
    Config::SetCoin(250);
    Press(gpm().btnUndo);
    ASSERT_TRUE(IsOpen("BuyItemPopup"));
    Seconds(1.3);
    struct Step {
        int coins, undos;
        bool shop;
    };
    const Step steps[] = {{150, 1, false}, {50, 2, false}, {50, 2, true}};
    for (const Step& s : steps) {
        Press(buy().btnWatchAds);
        EXPECT_EQ(Config::currCoin, s.coins);
        EXPECT_EQ(Config::GetCount_ItemHelp(Help::UNDO), s.undos);
        EXPECT_EQ(gpm().txtUndoCount->text, std::to_string(s.undos));
        EXPECT_EQ(Shown(gpm().shopPopup), s.shop);
        EXPECT_TRUE(IsOpen("BuyItemPopup")) << "a purchase leaves the popup open";
    }
    EXPECT_THAT(Toasts(), Contains("Not enough Coin!"));
    gpm().shopPopup->gameObject().SetActive(false);
    Press(buy().btnClose);
    EXPECT_EQ(Config::gameState, Game::SHOP) << "until the panel has hidden";
    Seconds(0.25);
    EXPECT_EQ(Config::gameState, Game::PLAYING);
}

TEST_F(Popups, BackPressesTheTopmostVisibleCloseOrPausesWhilePlaying) {
    Play();
    auto back = [&] {
        engine.back.Press();
        Frames(1);
    };
    back();
    Seconds(0.3);
    EXPECT_EQ(Config::gameState, Game::PAUSE) << "pauses while playing";
    back();  // the popup is still opening: its close is not shown yet
    Seconds(1);
    EXPECT_EQ(Config::gameState, Game::PAUSE);
    back();
    Seconds(0.6);
    EXPECT_EQ(Config::gameState, Game::PLAYING) << "the close button resumed";

    // The lose popup: nothing to press until "No, thanks" shows; then it declines.
    gpm().SetGameLose();
    Seconds(1);
    back();
    Seconds(1);
    EXPECT_TRUE(Shown(lose().popupReward));
    Seconds(1);
    back();
    Seconds(0.8);
    EXPECT_TRUE(Shown(lose().popupAction));
    EXPECT_EQ(Config::gameState, Game::LOSE);
}

}  // namespace
