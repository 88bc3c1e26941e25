// The start scene, the loading screen and the menu: when the menu loads, the starter pack's
// own opening, the hidden party counter, the services living across scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShellGame.h"
#include "audio/MusicManager.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "play/LevelUnavailablePopup.h"
#include "play/LosePopup2.h"
#include "play/PausePopup2.h"
#include "rewards/RewardPopup.h"
#include "services/FirebaseManager.h"
#include "shell/LoadSceneManager.h"
#include "shell/MenuManager.h"
#include "ui/PopupHost.h"

using shelltest::ShellGame;

namespace {

int MenuLoads(const ShellGame& g) {
    return static_cast<int>(std::count(g.scenesLoaded.begin(), g.scenesLoaded.end(), "Menu"));
}

// The frame (from the start scene's first frame) at which "Menu" became the scene, and the
// loading bar's share as every loading frame showed it.
int FramesUntilMenu(ShellGame& g, int limit, std::vector<float>* bar = nullptr) {
    for (int f = 1; f <= limit; ++f) {
        g.Frames(1);
        if (g.engine.activeScene() == "Menu") return f;
        if (bar && LoadSceneManager::instance && LoadSceneManager::instance->sliderLoading)
            bar->push_back(LoadSceneManager::instance->sliderLoading->normalizedValue());
    }
    return -1;
}

}  // namespace

TEST(SceneFlow, TheMenuLoadsOnceAtTwoSecondsOrWhenAnalyticsIsReadyEarlier) {
    struct Case {
        double checkDelay;
        eng::DependencyStatus status;
        int menuFrameMin, menuFrameMax;  // from the start scene's first frame
    };
    // The start scene hands over to the loading screen a frame or two after it starts; the
    // menu's background load takes one more frame.
    const Case cases[] = {
        {5.0, eng::DependencyStatus::Available, 120, 125},           // analytics slow
        {0.5, eng::DependencyStatus::Available, 30, 36},             // analytics first
        {0.5, eng::DependencyStatus::UnavailableMissing, 120, 125},  // analytics never
    };
    for (const Case& c : cases) {
        ShellGame g;
        g.analytics().checkDelay = c.checkDelay;
        g.analytics().dependencyStatus = c.status;
        g.Start();
        std::vector<float> bar;
        const int frame = FramesUntilMenu(g, 200, &bar);
        EXPECT_GE(frame, c.menuFrameMin) << c.checkDelay;
        EXPECT_LE(frame, c.menuFrameMax) << c.checkDelay;
        // The bar only grows, and the last loading frames show it full.
        ASSERT_FALSE(bar.empty());
        EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << c.checkDelay;
        EXPECT_EQ(bar.back(), 1.f) << c.checkDelay;
        g.Seconds(4);  // both ways out have long passed
        EXPECT_EQ(MenuLoads(g), 1) << c.checkDelay;
        EXPECT_EQ(g.engine.activeScene(), "Menu");
        ASSERT_NE(FirebaseManager::instance, nullptr);
        EXPECT_EQ(FirebaseManager::instance->firebaseInitialized,
                  c.status == eng::DependencyStatus::Available);
    }
}

TEST(SceneFlow, TheLoadingBarGoesOnFromTheWebPagesBarAndFillsWithoutAJump) {
    // The desktop's analytics client is up about a second in, well before the 2 s timer; in a
    // web page the page's own bar has filled the first half while the game downloaded.
    for (const float barStart : {0.f, 0.5f}) {
        SCOPED_TRACE(barStart);
        LoadSceneManager::barStart = barStart;
        ShellGame g;
        g.Start();
        std::vector<float> bar;
        const int frame = FramesUntilMenu(g, 200, &bar);
        LoadSceneManager::barStart = 0;
        ASSERT_GT(frame, 0);
        ASSERT_LT(frame, 100) << "the services, not the timer, opened the menu";
        ASSERT_GE(bar.size(), 3u);
        EXPECT_GE(bar.front(), barStart);
        EXPECT_LT(bar.front(), barStart + 0.1f) << "it starts where the page left it";
        EXPECT_EQ(bar.back(), 1.f);
        // No step between two frames, the last one to full included, is a visible jump.
        float biggest = 0;
        for (size_t i = 1; i < bar.size(); ++i) biggest = std::max(biggest, bar[i] - bar[i - 1]);
        EXPECT_LT(biggest, 0.1f);
    }
}

TEST(SceneFlow, TheLoadingScreenLoadsTheSavedStateAndStartsTheMusicAndTheServicesSurvive) {
    ShellGame g;
    g.SetInt("coin", 345);
    g.SetInt("CURR_LEVEL", 4);
    g.Start();
    g.Seconds(0.2);
    EXPECT_EQ(g.engine.activeScene(), "LoadScene");
    EXPECT_TRUE(g.audio().musicPlaying);
    EXPECT_EQ(Config::currCoin, 345);
    EXPECT_FALSE(eng::Log::Enabled());  // the start scene switched the log off
    MusicManager* music = MusicManager::instance;
    FirebaseManager* analytics = FirebaseManager::instance;
    g.Seconds(3);
    ASSERT_NE(MenuManager::instance, nullptr);
    g.Click(MenuManager::instance->btnPlay);
    g.Frames(3);
    EXPECT_EQ(g.engine.activeScene(), "Play");
    EXPECT_EQ(GamePlayManager::instance->level, 4);
    // One of each long-lived service, the same objects as at the start.
    EXPECT_EQ(MusicManager::instance, music);
    EXPECT_EQ(FirebaseManager::instance, analytics);
    EXPECT_EQ(g.engine.FindObjectsOfType<FirebaseManager>(true).size(), 1u);
    EXPECT_EQ(g.engine.FindObjectsOfType<MusicManager>(true).size(), 1u);
}

TEST(SceneFlow, PopupsReachTheScreenThatIsUpAcrossSceneChanges) {
    ShellGame g;
    g.Start("Menu");
    g.Seconds(1.2);
    EXPECT_EQ(PopupHost::current, static_cast<PopupHost*>(MenuManager::instance));
    g.Click(MenuManager::instance->btnPlay);
    g.Frames(3);
    ASSERT_EQ(g.engine.activeScene(), "Play");
    EXPECT_EQ(PopupHost::current, static_cast<PopupHost*>(GamePlayManager::instance));
    GamePlayManager::instance->SetHomeGame();
    g.Frames(3);
    ASSERT_EQ(g.engine.activeScene(), "Menu");
    // The play screen that went is not reached any more: the new menu is.
    ASSERT_EQ(PopupHost::current, static_cast<PopupHost*>(MenuManager::instance));
    RewardPopup::OpenOnScreen({{Config::SHOPITEM::COIN, 5, 0}}, false);
    EXPECT_TRUE(MenuManager::instance->rewardPopup->IsOpen());
}

TEST(SceneFlow, TheStarterPackOpensByItselfFromLevelTwoOnly) {
    for (int level : {1, 2, 7}) {
        ShellGame g;
        g.SetInt("CURR_LEVEL", level);
        g.Start("Menu");
        g.Frames(2);
        auto* pack = g.engine.Find("StartPackPopup");
        EXPECT_EQ(pack != nullptr, level >= 2) << level;
        // The menu's elements all appear within a second.
        g.Seconds(1.1);
        for (const char* name : {"btnSetting", "coinGroup", "btnShop", "btnChest", "btnGift",
                                 "btnRemoveAd", "logo", "btnLevel", "btnPlay"})
            EXPECT_NE(g.engine.Find(name), nullptr) << name;
        EXPECT_EQ(MenuManager::instance->txtLevel->text, "Level:" + std::to_string(level));
    }
}

TEST(SceneFlow, TheMenuShowsTheLevelThatPlayStarts) {
    const struct { int stored, played; } cases[] = {{7, 7}, {1000, 1000}, {1001, 1000}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ShellGame g;
        g.SetInt("CURR_LEVEL", c.stored);
        g.Start("Menu");
        g.Seconds(1.2);
        EXPECT_EQ(MenuManager::instance->txtLevel->text, "Level:" + std::to_string(c.played));
        ShellGame::Click(MenuManager::instance->btnPlay);
        g.Seconds(1.0);
        ASSERT_NE(GamePlayManager::instance, nullptr);
        EXPECT_EQ(GamePlayManager::instance->level, c.played);
    }
}

TEST(SceneFlow, RestartPlaysTheLevelThatWasPlayedNotTheStoredOne) {
    for (const bool fromPause : {false, true}) {
        SCOPED_TRACE(fromPause ? "pause" : "lose");
        ShellGame g;
        g.SetInt("CURR_LEVEL", 4);
        Config::isSelectLevel = true;  // level 2 picked in the list
        Config::currSelectLevel = 2;
        g.Start("Play");
        g.Seconds(3);
        GamePlayManager* play = GamePlayManager::instance;
        ASSERT_EQ(play->level, 2);
        if (fromPause) {
            play->TouchPause();
            g.Seconds(1);
            ShellGame::Click(play->pausePopup->btnRestart);
        } else {
            play->SetGameLose();
            g.Seconds(3.5);
            ShellGame::Click(play->losePopup->btnNoThanks);
            g.Seconds(1.5);
            ShellGame::Click(play->losePopup->btnRestart);
        }
        g.Seconds(1);
        ASSERT_NE(GamePlayManager::instance, nullptr);
        ASSERT_EQ(std::count(g.scenesLoaded.begin(), g.scenesLoaded.end(), "Play"), 2)
            << "a fresh play scene";
        EXPECT_EQ(GamePlayManager::instance->level, 2);
        EXPECT_EQ(Config::currLevel, 4) << "the level reached stays";
    }
}

TEST(SceneFlow, TenPartyTapsOpenEveryLevelNineDoNot) {
    for (int taps : {9, 10, 11}) {
        ShellGame g;
        g.Start("Menu");
        g.Seconds(1.5);  // the logo, which carries the party button, is in
        for (int i = 0; i < taps; ++i) g.TapUi(*MenuManager::instance->btnParty);
        g.Seconds(0.5);
        EXPECT_EQ(Config::isHackMode, taps == 10 || taps == 11) << taps;
    }
    ShellGame restarted;  // the hack is gone after a restart
    EXPECT_FALSE(Config::isHackMode);
}
