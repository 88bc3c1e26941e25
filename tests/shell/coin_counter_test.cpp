// The coin counters follow Config's events while their scene lives.
#include <gtest/gtest.h>

#include <string>

#include "ShellGame.h"
#include "progress/CoinGroup.h"
#include "shell/MenuManager.h"
#include "shell/Menu_CoinGroup.h"
#include "ui/CoinFly.h"

using shelltest::ShellGame;

TEST(CoinCounters, ShowTheLatestBalanceRestartThePunchAndUnsubscribeWhenTheSceneIsLeft) {
    ShellGame g;
    g.SetInt("coin", 40);
    g.Start("Menu");
    const size_t before = Config::OnChangeCoin.Count();
    g.Seconds(0.3);  // the counter appears 0.1 s into the menu
    Menu_CoinGroup* menu = g.Find<Menu_CoinGroup>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->txtCoin->text, "40");
    Config::SetCoin(55);
    g.Frames(3);
    Config::SetCoin(70);  // within the 0.2 s punch: it starts again from scale 1
    EXPECT_EQ(menu->txtCoin->transform().localScale().x, 1.f);
    g.Seconds(COIN_ROLL_SECONDS + 0.1);
    EXPECT_EQ(menu->txtCoin->text, "70");
    Config::SetPiggyBank(12);
    EXPECT_EQ(g.Find<PiggyBank_CoinGroup>()->txtCoin->text, "12");

    g.engine.LoadScene("Play");
    g.Frames(2);
    // The play screen shows its coins too (the shop's counter waits, closed, for the shop).
    const auto shown = g.engine.FindObjectsOfType<CoinGroup>();
    ASSERT_EQ(shown.size(), 1u);
    CoinGroup* play = shown[0];
    EXPECT_EQ(play->txtCoin->text, "70");
    EXPECT_EQ(Config::OnChangeCoin.Count(), before + 1);  // the play counter; the menu's is gone
    Config::SetCoin(60);                                  // a loss shows at once
    EXPECT_EQ(play->txtCoin->text, "60");
}

// A gain counts up through the numbers between, with coins flying to the counter, and ends on
// the exact balance however often it is interrupted; with reduced motion it shows the balance
// at once and no coin flies.
TEST(CoinCounters, AGainRollsUpAndEndsOnTheExactBalance) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        ShellGame g;
        g.SetInt("coin", 100);
        g.SetInt("reducedMotion", reduced ? 1 : 0);
        g.Start("Menu");
        g.Seconds(0.3);
        Menu_CoinGroup* menu = g.Find<Menu_CoinGroup>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->txtCoin->text, "100");
        Config::SetCoin(1100);
        g.Seconds(COIN_ROLL_SECONDS / 3);
        const int midway = std::stoi(menu->txtCoin->text);
        int flying = 0;  // coins on their way to the counter
        if (eng::GameObject* coins = coinfly::Canvas(g.engine))
            for (eng::Transform* c : coins->transform().children())
                flying += c->gameObject().activeSelf();
        if (reduced) {
            EXPECT_EQ(midway, 1100);
            EXPECT_EQ(flying, 0);
        } else {
            EXPECT_GT(midway, 100);
            EXPECT_LT(midway, 1100);
            EXPECT_GT(flying, 0);
        }
        Config::SetCoin(1337);  // a second gain mid-roll goes on from the number shown
        EXPECT_GE(std::stoi(menu->txtCoin->text), midway);
        g.Seconds(COIN_ROLL_SECONDS + 0.1);
        EXPECT_EQ(menu->txtCoin->text, "1337");
    }
}
