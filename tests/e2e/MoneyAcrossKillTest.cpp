// Money across SIGKILL: the driver is killed at every moment of a payment in turn (right after
// each row it stores and each commit, by its `crash` switch), then started again on the same data
// directory. Coins, piggy bank, boosters, the day's free coins, coin videos and spin, a level won
// with its chest stars, and a star chest opened come back as they were before the payment or
// after it, never with half of it or twice. A prize that was shown but not collected yet counts as
// paid: the next start pays it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DriverProcess.h"

namespace {

using nlohmann::json;

// A value the game stores, as text, read from the file as another program would (the game may
// hold it open); "absent" when it is not there.
std::string Stored(const std::string& dir, const char* key) {
    sqlite3* db = nullptr;
    std::string value = "absent";
    if (sqlite3_open_v2((dir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT coalesce(int_value, text_value) FROM prefs WHERE key = ?",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

struct Wallet {
    int coins, piggyBank, undo, suggest, shuffle;
    std::string freeCoinDay, videoCoinsLeft;  // the day the free coins were taken; videos left
    bool spinUsed;                            // the spin timer has been stamped
    int unlockedLevel, chestStars;
    bool operator==(const Wallet&) const = default;
};

Wallet Read(const json& s, const std::string& dir) {
    const json& b = s["boosters"];
    return {s["coins"],
            s["piggyBank"],
            b["UNDO"],
            b["SUGGEST"],
            b["SHUFFLE"],
            Stored(dir, "daily_freecoin"),
            Stored(dir, "daily_videocoin_count"),
            Stored(dir, "spin_lastTime") != "absent",
            s["currLevel"],
            s["chestStars"]};
}

std::string Show(const Wallet& w) {
    return "coins " + std::to_string(w.coins) + ", piggy bank " + std::to_string(w.piggyBank) +
           ", boosters " + std::to_string(w.undo) + "/" + std::to_string(w.suggest) + "/" +
           std::to_string(w.shuffle) + ", free coins taken on " + w.freeCoinDay +
           ", coin videos left " + w.videoCoinsLeft + (w.spinUsed ? ", spin used" : "") +
           ", level " + std::to_string(w.unlockedLevel) + " unlocked, chest stars " +
           std::to_string(w.chestStars);
}

using DataDir = e2e::TempDir;

std::vector<std::string> Args(const DataDir& dir) {
    return {"--data-dir", dir.path, "--levels", e2e::FixtureLevels(), "--seed", "3"};
}

// What the saved state holds when a driver starts on the directory (before any scene).
Wallet Saved(const DataDir& dir) {
    e2e::DriverProcess p(Args(dir));
    return Read(p.State(), dir.path);
}

// Moves on the board that the setup needs, chosen from what the board shows; returns the
// commands that begin the payment.
using BoardMoves = std::string (*)(e2e::DriverProcess&);

// Level 8: the row filled, the loss and its revive offer.
std::string LoseLevel8(e2e::DriverProcess& p) {
    e2e::FillTheRow(p);
    p.Send("wait 2.1");
    return "";
}

// Level 7 (three items, nine tiles) can be taken in any order: the row never fills. Every tile
// but the last is taken; the last, which wins, begins the payment. (With a full piggy bank, the
// last triple adds nothing to it.)
std::string AllButTheLastTile(e2e::DriverProcess& p) {
    for (int taps = 0; taps < 20; ++taps) {  // nine tiles: a few taps more than enough
        const json s = p.State();
        for (const auto& t : s["board"]) {
            if (!t["touchable"] || t["state"] != "FLOOR") continue;
            const std::string tap = "tap tile " + t["name"].get<std::string>();
            if (s["board"].size() == 1) return tap + "\n";
            p.Send(tap + "\nwait 0.6");
            break;
        }
    }
    ADD_FAILURE() << "level 7 was not down to its last tile after 20 taps";
    return "";
}

struct Payment {
    const char* name;
    const char* setup;  // up to the moment before the payment
    BoardMoves moves;   // after the setup, or nullptr
    const char* pay;    // the payment and its credit, up to the screen after it
};

// The shop, reached from the spin wheel without the coins for a spin.
#define OPEN_THE_SHOP                                                                   \
    "set CURR_LEVEL 8\nads fill\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5\ntap " \
    "SpinPopup/popup/btnCoin\nwait 0.9\n"
#define COLLECT "tap RewardPopup/popup/buttons/btnClose\nwait 1"

const Payment kPayments[] = {
    {"ShopPack", "set coin 0\n" OPEN_THE_SHOP, nullptr,
     "tap ItemShopIAP_qv_1000_coins/btnBuy\nwait 1.7\n" COLLECT},
    {"ShopBoosterForCoins", "set coin 100\n" OPEN_THE_SHOP, nullptr,
     "tap ItemShop_Undo1/btnBuy\nwait 1"},
    {"ShopFreeCoins", "set coin 100\n" OPEN_THE_SHOP, nullptr,
     "tap ItemShop_FreeCoin/btnBuy\nwait 1"},
    {"ShopCoinVideo", "set coin 100\n" OPEN_THE_SHOP, nullptr,
     "tap ItemShop_VideoCoin/btnBuy\nwait 3"},
    {"FreeSpin", "set CURR_LEVEL 8\nads fill\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5",
     nullptr, "tap SpinPopup/popup/btnWatchAds\nwait 7\n" COLLECT},
    {"CoinSpin", "set coin 150\nset CURR_LEVEL 8\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5",
     nullptr, "tap SpinPopup/popup/btnCoin\nwait 7\n" COLLECT},
    {"PiggyBank",
     "set coin 10\nset piggyBank 2000\nset CURR_LEVEL 8\nstart Play\nwait 2\ntap btnPigBank\nwait "
     "1.5",
     nullptr, "tap PiggyBankPopup/popup/btnBuy\nwait 1.7\n" COLLECT},
    {"BoosterForCoinsInPlay",
     "set coin 150\nset SUGGEST 0\nset CURR_LEVEL 8\nstart Play\nwait 2\ntap btnSuggest\nwait 1.5",
     nullptr, "tap BuyItemPopup/popup/btnWatchAds\nwait 1"},
    {"ReviveForCoins", "set coin 250\nset CURR_LEVEL 8\nstart Play\nwait 2", LoseLevel8,
     "tap btnContinue_Coin\nwait 1"},
    {"WinClaim", "set coin 10\nset piggyBank 2000\nset CURR_LEVEL 7\nstart Play\nwait 2",
     AllButTheLastTile, "wait 2\ntap btnClaim\nwait 1"},
    // The full chest opened from the menu and collected: the emptied count, the prizes owed,
    // then all of them paid.
    {"ChestCollect", "set coin 10\nset chest_countStar 15\nads fill\nstart Menu\nwait 1.5", nullptr,
     "tap btnChest\nwait 4\ntap ChestPopup/popup/btnWatchAds\nwait 1"},
};

#undef OPEN_THE_SHOP
#undef COLLECT

void PrintTo(const Payment& payment, std::ostream* out) {
    *out << payment.name;
}

// Runs the setup on a fresh directory; returns the commands of the payment.
std::string Prepare(e2e::DriverProcess& p, const Payment& payment) {
    p.Send(payment.setup);
    const std::string start = payment.moves ? payment.moves(p) : "";
    return start + payment.pay;
}

class MoneyAcrossKill : public ::testing::TestWithParam<Payment> {};

// Kills the driver after each store step of the payment in turn (the k-th row written or commit
// made, k = 1, 2, ... until the payment runs through) and checks what comes back each time: the
// state before the payment or after it. Both must occur, or the kills missed the payment.
TEST_P(MoneyAcrossKill, KilledAtAnyMomentItIsKeptWholeOrNotAtAll) {
    const Payment& payment = GetParam();
    // The whole payment once, uninterrupted: the two states a kill may leave.
    Wallet before{}, after{};
    {
        DataDir dir;
        e2e::DriverProcess p(Args(dir));
        const std::string pay = Prepare(p, payment);
        before = Read(p.State(), dir.path);
        p.Send(pay);
        after = Read(p.State(), dir.path);
    }
    ASSERT_NE(before, after) << "the payment changed nothing: " << Show(before);
    int kept = 0, undone = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 60) << "the payment takes more store steps than any payment should";
        DataDir dir;
        bool killed = false;
        {
            e2e::DriverProcess p(Args(dir));
            const std::string pay = Prepare(p, payment);
            ASSERT_EQ(Read(p.State(), dir.path), before);
            p.Send("crash " + std::to_string(step) + "\n" + pay + "\nstate");
            try {
                p.ReadLine();
            } catch (const std::runtime_error&) {
                killed = true;
            }
            if (killed) {
                EXPECT_EQ(p.Wait(), 128 + SIGKILL);
            }
        }
        if (!killed) break;  // fewer steps than that: every moment has been tried
        const Wallet back = Saved(dir);
        EXPECT_TRUE(back == before || back == after)
            << "killed after store step " << step << ": " << Show(back) << "; before "
            << Show(before) << ", after " << Show(after);
        kept += back == after;
        undone += back == before;
    }
    EXPECT_GT(undone, 0) << "no kill landed before the payment was stored";
    EXPECT_GT(kept, 0) << "no kill landed after the payment was stored";
}

INSTANTIATE_TEST_SUITE_P(Payments, MoneyAcrossKill, ::testing::ValuesIn(kPayments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
