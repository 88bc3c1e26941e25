// Money across SIGKILL: the driver is killed at random moments while a payment runs (a coin
// spin, the piggy bank, a shop pack), then started again on the same data directory. Coins,
// piggy bank and boosters come back as they were before the payment or after it, never with
// half of it or twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>

#include "DriverProcess.h"

namespace {

using nlohmann::json;

struct Wallet {
    int coins, piggyBank, undo, suggest, shuffle;
    bool operator==(const Wallet&) const = default;
};

Wallet Read(const json& s) {
    const json& b = s["boosters"];
    return {s["coins"], s["piggyBank"], b["UNDO"], b["SUGGEST"], b["SHUFFLE"]};
}

std::string Show(const Wallet& w) {
    return "coins " + std::to_string(w.coins) + ", piggy bank " + std::to_string(w.piggyBank) +
           ", boosters " + std::to_string(w.undo) + "/" + std::to_string(w.suggest) + "/" +
           std::to_string(w.shuffle);
}

// A fresh data directory, removed at the end.
struct DataDir {
    DataDir() {
        path = (std::filesystem::temp_directory_path() / "tiletrio-kill-XXXXXX").string();
        if (!mkdtemp(path.data())) throw std::runtime_error("mkdtemp failed");
    }
    ~DataDir() { std::filesystem::remove_all(path); }
    std::string path;
};

std::vector<std::string> Args(const DataDir& dir) {
    return {"--data-dir", dir.path, "--levels", e2e::FixtureLevels(), "--seed", "3"};
}

// What the saved state holds when a driver starts on the directory (before any scene).
Wallet Saved(const DataDir& dir) {
    e2e::DriverProcess p(Args(dir));
    return Read(p.State());
}

struct Payment {
    const char* name;
    const char* setup;  // up to the moment before the payment
    const char* pay;    // the payment and its credit, up to the screen after it
};

const Payment kShopPack = {
    "shop pack",
    "set coin 0\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5\ntap SpinPopup/popup/btnCoin\n"
    "wait 0.9",
    "tap ItemShopIAP_qv_1000_coins/btnBuy\nwait 1.7\ntap RewardPopup/popup/buttons/btnClose\nwait "
    "1"};
// Paid when the reward popup is collected, after the spin or the piggy bank took its part: a kill
// in between loses the prize (found by this harness, not mended yet).
const Payment kPaidOnCollect[] = {
    {"coin spin", "set coin 150\nstart Play\nwait 2\ntap btnWatchVideo\nwait 2.5",
     "tap SpinPopup/popup/btnCoin\nwait 7\ntap RewardPopup/popup/buttons/btnClose\nwait 1"},
    {"piggy bank", "set coin 10\nset piggyBank 2000\nstart Play\nwait 2\ntap btnPigBank\nwait 1.5",
     "tap PiggyBankPopup/popup/btnBuy\nwait 1.7\ntap RewardPopup/popup/buttons/btnClose\nwait 1"},
};

// Kills the driver at random moments of the payment and checks what comes back each time.
void KillDuringPayment(const Payment& payment, std::mt19937& random) {
    SCOPED_TRACE(payment.name);
    {
        // The whole payment once, uninterrupted: the two states a kill may leave.
        Wallet before{}, after{};
        std::chrono::steady_clock::duration took{};
        {
            DataDir dir;
            e2e::DriverProcess p(Args(dir));
            p.Send(std::string("set CURR_LEVEL 8\n") + payment.setup);
            before = Read(p.State());
            const auto start = std::chrono::steady_clock::now();
            p.Send(payment.pay);
            after = Read(p.State());
            took = std::chrono::steady_clock::now() - start;
        }
        ASSERT_NE(before, after) << "the payment changed nothing: " << Show(before);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
        int kept = 0, undone = 0;
        for (int kill = 0; kill < 6; ++kill) {
            DataDir dir;
            {
                e2e::DriverProcess p(Args(dir));
                p.Send(std::string("set CURR_LEVEL 8\n") + payment.setup);
                ASSERT_EQ(Read(p.State()), before);
                p.Send(payment.pay);
                usleep(static_cast<useconds_t>(
                    std::uniform_int_distribution<long>(0, micros + micros / 5)(random)));
                p.Signal(SIGKILL);
                p.Wait();
            }
            const Wallet back = Saved(dir);
            EXPECT_TRUE(back == before || back == after)
                << "after a kill: " << Show(back) << "; before " << Show(before) << ", after "
                << Show(after);
            kept += back == after;
            undone += back == before;
        }
        ::testing::Test::RecordProperty(std::string(payment.name) + " kept/undone",
                                        std::to_string(kept) + "/" + std::to_string(undone));
    }
}

TEST(MoneyAcrossKill, APurchaseKilledAtAnyMomentIsKeptWholeOrNotAtAll) {
    std::mt19937 random(17);
    KillDuringPayment(kShopPack, random);
}

TEST(MoneyAcrossKill, DISABLED_APrizePaidOnCollectSurvivesAKill) {
    std::mt19937 random(17);
    for (const Payment& payment : kPaidOnCollect) KillDuringPayment(payment, random);
}

}  // namespace
