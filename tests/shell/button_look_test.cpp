// A control that cannot act looks greyed, and a tap on it says why and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShellGame.h"
#include "monetisation/ShopItems.h"
#include "monetisation/ShopPopup2.h"
#include "platform/android/DesktopPlugin.h"
#include "progress/Config.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/SpinPopup.h"
#include "services/ItemNotification.h"
#include "shell/MenuManager.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"

using shelltest::ShellGame;

namespace {

// Returns one entry for each ItemNotification found, so callers can check how many toasts are up
// as well as what they say.
std::vector<std::string> Toasts(const ShellGame& g) {
    std::vector<std::string> out;
    for (ItemNotification* t : g.engine.FindObjectsOfType<ItemNotification>())
        out.push_back(t->txtContent->text);
    return out;
}

// What a tap may change: the stored balances and the store's and the plugin's commands.
struct Snapshot {
    // The defaulted comparison covers whatever fields stand here, but Take fills them by position.
    // A balance added here and not there would be zero in both snapshots and compare equal without
    // being checked.
    int coins, bank, chest;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take() {
    return {Config::currCoin, Config::currPiggyBankCoin, Config::GetChestCountStar()};
}

}  // namespace

// Each case gets its own game, so one case's balances and toasts cannot reach the next. The loop
// arranges the state, opens the control, checks that it is greyed, then taps it twice and compares
// balances, commands and toasts with what they were before.
TEST(ButtonLook, ATapOnAControlThatCannotActShowsWhyAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;                              // before the menu opens
        std::function<PVUIButton*(ShellGame&, MenuManager&)> open;  // opens what holds it
        const char* toast;                                          // the start of the toast's text
    };
    const Case cases[] = {
        {"chest below 15 stars", [] { Config::SetChestCountStar(3); },
         [](ShellGame&, MenuManager& m) { return m.btnChest; }, "15 stars open the chest"},
        {"piggy bank below 1000", [] { Config::SetPiggyBank(995); },
         [](ShellGame& g, MenuManager& m) {
             // The control under test is the buy button inside the popup, so the popup is opened
             // first and given time to come in. 995 is just short of the 1000 that the toast asks
             // for.
             ShellGame::Click(m.btnPiggyBank);
             g.Seconds(1.5);
             return m.piggyBankPopup->btnBuy;
         },
         "Fill the bank to 1000 to break it"},
        {"free spin in its cooldown", [] { Config::SetSpin_LastTime(); },
         [](ShellGame& g, MenuManager& m) {
             ShellGame::Click(m.btnSpin);
             g.Seconds(2.3);
             return m.spinPopup->btnWatchAds;
         },
         "Free spin in "},
        {"free spin after its video did not play", [] {},
         [](ShellGame& g, MenuManager& m) {
             ShellGame::Click(m.btnSpin);
             g.Seconds(2.3);
             // The failing mode is set only once the popup is open, and the tap after it is the
             // one whose video does not play. The button handed back is the same one, now expected
             // to be greyed with a reason of its own.
             if (g.plugin) g.plugin->SetAdsMode(eng::DesktopPlugin::AdsMode::Fail);
             g.TapUi(*m.spinPopup->btnWatchAds);
             g.Seconds(4);  // the answer comes, and any toast about it has gone
             return m.spinPopup->btnWatchAds;
         },
         SpinPopup::NO_VIDEO_REASON},
        {"daily coins already taken", [] { Config::SetDaily_FreeCoin(); },
         [](ShellGame& g, MenuManager& m) {
             ShellGame::Click(m.btnShop);
             g.Seconds(1.0);
             ItemShop_FreeCoin* gift = g.Find<ItemShop_FreeCoin>();
             // A missing row comes back as null, which the ASSERT_NE in the loop reports under
             // this case's name.
             return gift ? gift->btnBuy : nullptr;
         },
         "Collected today \u2014 back tomorrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellGame g;
        g.Start("Menu");
        // The state is set with the scene already started but before the 1.2 seconds run, so the
        // menu sees it while its buttons come in.
        c.arrange();
        g.Seconds(1.2);
        MenuManager& menu = *MenuManager::instance;
        // Called by hand now that the star count is in place, so the chest button is set up from
        // the arranged count.
        if (menu.starChest) menu.starChest->Init_Button();
        PVUIButton* button = c.open(g, menu);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        // A frame for ButtonLook to take up the button's state before its look is read.
        g.Frames(1);
        const ButtonLook* off = button->GetComponent<ButtonLook>();
        ASSERT_NE(off, nullptr);
        EXPECT_TRUE(off->IsGreyed()) << "looks off";
        const Snapshot before = Take();
        // Taking the commands also empties the list. Whatever opening the screen sent is dropped
        // here, so the later check for an empty list speaks of the two taps alone.
        if (g.plugin) g.plugin->TakeCommands();
        g.TapUi(*button);
        g.TapUi(*button);  // a second tap at once shows no second toast
        g.Seconds(0.5);
        const std::vector<std::string> toasts = Toasts(g);
        // Exactly one: none would mean the tap gave no reason, two that the second tap repeated
        // it.
        ASSERT_EQ(toasts.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. "Free spin in " therefore passes whatever remaining time follows it.
        EXPECT_EQ(toasts[0].rfind(c.toast, 0), 0u) << toasts[0];
        EXPECT_EQ(Take(), before);
        if (g.plugin) {
            EXPECT_TRUE(g.plugin->TakeCommands().empty()) << "nothing asked of the store";
        }
        EXPECT_FALSE(menu.chestPopup->IsOpen());
    }
}

// A mouse over a button lightens it and a press darkens it; a finger has no hover, and the
// colours come back exactly when the pointer leaves.
TEST(ButtonLook, HoverAndPressForTheMouseAndTheFinger) {
    ShellGame g;
    g.Start("Menu");
    g.Seconds(1.2);
    PVUIButton* play = MenuManager::instance->btnPlay;
    ASSERT_NE(play, nullptr);
    ButtonLook* look = play->GetComponent<ButtonLook>();
    ASSERT_NE(look, nullptr) << "every layout button has its looks";
    eng::Image* face = play->GetComponent<eng::Image>();
    ASSERT_NE(face, nullptr);
    // A copy, taken before any pointer event, to compare the face with after each change.
    const eng::Color normal = face->color;
    // The last field tells a finger (true) from a mouse (false). The handlers are called directly,
    // so no hit test or screen position plays a part.
    const eng::PointerEventData mouse{0, {}, false}, finger{1, {}, true};

    look->OnPointerEnter(mouse);
    g.Frames(1);
    EXPECT_EQ(look->look(), ButtonLook::Look::Hover);
    look->OnPointerDown(mouse);
    g.Frames(1);
    EXPECT_EQ(look->look(), ButtonLook::Look::Pressed);
    EXPECT_LT(face->color->r, normal.r);
    look->OnPointerExit(mouse);  // slid off: neither pressed nor hovered
    g.Frames(1);
    EXPECT_EQ(look->look(), ButtonLook::Look::Normal);
    // Compared exactly: a colour worked back from the darkened one, with a rounding error left in
    // it, would fail.
    EXPECT_EQ(face->color->r, normal.r);
    EXPECT_EQ(face->color->a, normal.a);

    look->OnPointerEnter(finger);
    g.Frames(1);
    EXPECT_EQ(look->look(), ButtonLook::Look::Normal) << "a finger has no hover";
    look->OnPointerDown(finger);
    g.Frames(1);
    EXPECT_EQ(look->look(), ButtonLook::Look::Pressed);
    // The finger entered but never exits, so lifting it must be enough to bring the normal look
    // back.
    look->OnPointerUp(finger);
    g.Frames(1);
    EXPECT_EQ(look->look(), ButtonLook::Look::Normal);
}
