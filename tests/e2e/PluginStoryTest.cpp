// The stand-in plugin through the driver: the snapshot's `plugin` lists every command the game
// sent since the previous snapshot, and `ads` / `store` decide how shown adverts and purchases
// answer (on the next frame, with no dialog).
#include <gtest/gtest.h>

#include <sstream>

#include "Driver.h"
#include "DriverProcess.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/PurchaserManager.h"

namespace {

using Json = nlohmann::json;

// Without an argument the entry still has its "arg" key, holding null: Call("initIronSource")
// equals {"method": "initIronSource", "arg": null}.
Json Call(const char* method, Json arg = nullptr) {
    return {{"method", method}, {"arg", arg}};
}

TEST(PluginStory, TheSnapshotListsEveryCommandSentSinceTheLastOne) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels()});
    p.Send("start Play\nframes 3");
    Json s = p.State();
    // Array equality checks order and count too, so an extra or swapped command fails.
    EXPECT_EQ(s["plugin"], Json::array({Call("BuyProduct", "queryAll"), Call("initIronSource")}))
        << s["plugin"].dump();
    p.Send("ads nofill\nstore fail\nframes 2");
    // The snapshot above began a new list, so an empty one shows that changing the modes sends no
    // command itself.
    EXPECT_EQ(p.State()["plugin"], Json::array());
}

// In process, so that the facades can be asked directly (the screens that ask come later).
class PluginModes : public ::testing::Test {
  protected:
    // Execute gets one line at a time. Output from any of them fails the test, but the ASSERT
    // leaves only this helper, not the test that called it.
    void Run(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            std::ostringstream out;
            driver.Execute(line, out);
            ASSERT_EQ(out.str(), "") << line;
        }
    }
    Json State() {
        std::ostringstream out;
        driver.Execute("state", out);
        return Json::parse(out.str());
    }
    Driver driver{[] {
        DriverOptions o;
        o.levelsDir = e2e::FixtureLevels();
        return o;
    }()};
};

TEST_F(PluginModes, ShownAdvertsAndPurchasesAnswerOnTheNextFrameByTheMode) {
    using ADS = AdmobManager::ADS_CALLBACK_STATE;
    using IAP = PurchaserManager::IAP_CALLBACK_STATE;
    // The third case pairs a failing advert with a working purchase, so neither mode can be
    // standing in for the other.
    const struct {
        const char* ads;
        const char* store;
        ADS video;
        IAP purchase;
    } cases[] = {{"fill", "ok", ADS::SUCCESS, IAP::SUCCESS},
                 {"fail", "fail", ADS::FAIL, IAP::FAIL},
                 {"nofill", "ok", ADS::FAIL, IAP::SUCCESS}};
    Run("start Play\nframes 3");
    // Taken only to empty the plugin list of what the start sent.
    State();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        Run(std::string("ads ") + c.ads + "\nstore " + c.store + "\nframes 2");
        // Every answer is appended, so a callback run twice gives two entries and fails the
        // comparison. The callbacks hold references to these vectors, which live until the end of
        // the case.
        std::vector<ADS> video;
        std::vector<IAP> purchase;
        AdmobManager::instance->ShowRewardAd_CallBack([&](ADS s) { video.push_back(s); }, "story",
                                                      1);
        PurchaserManager::instance->BuyConsumable(
            Config::IAP_ID::qv_5000_coins,
            [&](const std::string&, IAP s) { purchase.push_back(s); });
        // Nothing may answer inside the call itself; the single frame that follows brings both
        // results.
        EXPECT_TRUE(video.empty());
        Run("frames 1");
        EXPECT_EQ(video, std::vector<ADS>{c.video});
        EXPECT_EQ(purchase, std::vector<IAP>{c.purchase});
        // Searched rather than compared whole, since the list may hold other commands besides the
        // purchase.
        const Json sent = State()["plugin"];
        EXPECT_TRUE(std::find(sent.begin(), sent.end(), Call("BuyProduct", "qv_5000_coins")) !=
                    sent.end())
            << sent.dump();
        // Puts adverts back to filling and lets frames pass before the next case sets its own
        // modes.
        Run("ads fill\nframes 3");
    }
}

}  // namespace
