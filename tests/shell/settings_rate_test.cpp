// The settings and rating popups of the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShellGame.h"
#include "audio/MusicManager.h"
#include "platform/UI.h"
#include "platform/UrlOpener.h"
#include "services/RatePopup.h"
#include "services/SettingPopup.h"
#include "shell/MenuManager.h"
#include "ui/PVUIButton.h"

using shelltest::ShellGame;

namespace {
// A running game on the menu scene with the settings popup already open. Each instance starts its
// own game, which ends with it, so a test looping over cases builds a new one per case. The 0.6 s
// gives the popup time to finish showing before a test clicks in it.
struct Menu {
    ShellGame g;
    Menu() {
        g.Start("Menu");
        g.Frames(2);
        MenuManager::instance->OpenSettingPopup();
        g.Seconds(0.6);
    }
    // Looks the popup up on every call instead of keeping a reference; it must exist, as the
    // pointer is not checked.
    SettingPopup& settings() { return *SettingPopup::instance; }
};
}  // namespace

TEST(Settings, TogglesAreStoredAndTheMusicStopsAndStartsAtOnce) {
    Menu m;
    // Forced on and playing first, so that the first click has to be the one that stops the music,
    // whatever the default is.
    Config::SetMusic(true);
    MusicManager* music = MusicManager::instance;
    ASSERT_NE(music, nullptr);
    music->PlayMusicBG();
    m.g.Click(m.settings().btnMusic);
    EXPECT_FALSE(m.g.audio().musicPlaying);
    // The fallback of -1 is neither stored value, so a key that was not written fails the check
    // instead of passing as off.
    EXPECT_EQ(m.g.boot->prefs().GetInt("music", -1), 0);
    EXPECT_EQ(m.settings().icon_Music->sprite, m.settings().sprite_MusicOff);
    m.g.Click(m.settings().btnMusic);
    EXPECT_TRUE(m.g.audio().musicPlaying);
    EXPECT_EQ(m.g.boot->prefs().GetInt("music", -1), 1);

    // The starting value is not forced here, so what is expected follows from it: from on, one
    // click must store 0 and show the off sprite; from off, 1 and the on sprite.
    const bool sound = Config::isSound;
    m.g.Click(m.settings().btnSound);
    EXPECT_EQ(Config::isSound, !sound);
    EXPECT_EQ(m.g.boot->prefs().GetInt("sound", -1), sound ? 0 : 1);
    EXPECT_EQ(m.settings().icon_Sound->sprite,
              sound ? m.settings().sprite_SoundOff : m.settings().sprite_SoundOn);

    // Reduced motion is off until chosen, and the switch says which way it stands.
    EXPECT_FALSE(Config::isReducedMotion);
    EXPECT_EQ(m.settings().txtReducedMotion->text, "Reduced motion: Off");
    m.g.Click(m.settings().btnReducedMotion);
    EXPECT_TRUE(Config::isReducedMotion);
    EXPECT_EQ(m.g.boot->prefs().GetInt("reducedMotion", -1), 1);
    EXPECT_EQ(m.settings().txtReducedMotion->text, "Reduced motion: On");
    // Clears only the flag in memory; it can become true again only if the call below reads the
    // stored 1 back into it.
    Config::isReducedMotion = false;
    Config::GetReducedMotion();  // as the next launch reads it
    EXPECT_TRUE(Config::isReducedMotion);
}

TEST(Settings, TheRatingPopupOpensOnlyOnceTheSettingsHaveHidden) {
    Menu m;
    m.g.Click(m.settings().btnRate);
    m.g.Frames(1);
    EXPECT_TRUE(m.settings().gameObject().activeSelf());  // still hiding
    EXPECT_FALSE(MenuManager::instance->ratePopup->gameObject().activeSelf());
    m.g.Seconds(0.5);
    EXPECT_FALSE(m.settings().gameObject().activeSelf());
    EXPECT_TRUE(MenuManager::instance->ratePopup->gameObject().activeSelf());
}

TEST(Rate, LikeMarksTheGameRatedAlsoWhenTheStorePageCannotOpen) {
    for (bool opens : {true, false}) {
        Menu m;
        std::vector<std::string> asked;
        // The handler is static and holds references to locals of this iteration, so it is removed
        // before they go out of scope. Its result plays the store page opening or failing.
        eng::UrlOpener::SetHandler([&](const std::string& url) {
            asked.push_back(url);
            return opens;
        });
        MenuManager::instance->OpenRatePopup();
        m.g.Seconds(0.6);
        m.g.Click(RatePopup::instance->btnLike);
        eng::UrlOpener::SetHandler(nullptr);
        // No frames are stepped after the click: the rating and the closing must both be done by
        // then.
        EXPECT_TRUE(Config::GetRate()) << opens;
        EXPECT_FALSE(MenuManager::instance->ratePopup->gameObject().activeSelf());
        EXPECT_EQ(asked, std::vector<std::string>{"market://details?id=com.tiletrio.game"});
    }
}

TEST(Rate, ATappedStarLightsTheStarsUpToItAndAMomentLaterRates) {
    // The second tap below lands on index 5 - tapped: after star 1 on the fifth, after star 3 on
    // the same star again, after star 5 on the first. So later, equal and earlier stars are all
    // tried.
    for (int tapped : {1, 3, 5}) {
        Menu m;
        std::vector<std::string> asked;
        eng::UrlOpener::SetHandler([&](const std::string& url) {
            asked.push_back(url);
            return true;
        });
        RatePopup& rate = *MenuManager::instance->ratePopup;
        ASSERT_EQ(rate.listStars.size(), 5u);
        // Draws the row as text, one character per star: three lit stars read "***..".
        auto lit = [&] {
            std::string shown;
            for (PVUIButton* star : rate.listStars)
                shown += star->GetComponent<eng::Image>()->sprite == rate.sprite_StarOn ? '*' : '.';
            return shown;
        };
        // The second pass stops after the dim check, since the game is rated by then and the
        // unrated check further down would fail.
        for (int opening = 0; opening < 2; ++opening) {  // reopened, the stars are dim again
            MenuManager::instance->OpenRatePopup();
            m.g.Seconds(0.6);
            EXPECT_EQ(lit(), ".....") << tapped;
            if (opening == 1) break;
            // Drops the sounds played so far, so that the star's sound must come from the tap.
            m.g.audio().TakePlayed();
            m.g.TapUi(*rate.listStars[size_t(tapped - 1)]);
            const std::string expected =
                std::string(size_t(tapped), '*') + std::string(5 - size_t(tapped), '.');
            EXPECT_EQ(lit(), expected);
            const std::vector<std::string> sounds = m.g.audio().TakePlayed();
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "winstarPop"), sounds.end());
            // Shown for a moment, in which another tap changes nothing; then rated and closed.
            m.g.TapUi(*rate.listStars[size_t(5 - tapped)]);
            // Checks on both sides of the delay: 0.1 s before its end nothing has happened, and
            // 0.2 s later it has passed.
            m.g.Seconds(RatePopup::kStarsShownFor - 0.1);
            EXPECT_EQ(lit(), expected);
            EXPECT_FALSE(Config::GetRate());
            EXPECT_TRUE(rate.gameObject().activeSelf());
            m.g.Seconds(0.2);
            EXPECT_TRUE(Config::GetRate()) << tapped;
            EXPECT_FALSE(rate.gameObject().activeSelf());
            // Comparing the whole list also proves that two taps asked for the page just once.
            EXPECT_EQ(asked, std::vector<std::string>{"market://details?id=com.tiletrio.game"});
        }
        eng::UrlOpener::SetHandler(nullptr);
    }
}

TEST(Rate, TheStoreLinkIsASettingAndOnlyStoreAndWebLinksAreOpened) {
    ShellGame g;
    // Stored before the game starts, so the popup finds it whenever it reads the setting.
    g.boot->prefs().SetString("rate_link", "https://example.org/tiletrio");
    g.Start("Menu");
    g.Frames(1);
    MenuManager::instance->OpenRatePopup();
    EXPECT_EQ(RatePopup::instance->rateLinkAndorid, "https://example.org/tiletrio");
    int opened = 0;
    // Counts the call and accepts every link, so a false from Open is the opener's own refusal,
    // and a count of 1 shows that the refused links did not get this far.
    eng::UrlOpener::SetHandler([&](const std::string&) { return ++opened, true; });
    EXPECT_FALSE(eng::UrlOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(eng::UrlOpener::Open("--help"));
    EXPECT_TRUE(eng::UrlOpener::Open("market://details?id=x"));
    eng::UrlOpener::SetHandler(nullptr);
    EXPECT_EQ(opened, 1);
}
