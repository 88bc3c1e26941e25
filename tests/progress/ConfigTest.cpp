// Player state rules of Config over a real store: defaults, the one-way rules, the level-star
// record, caps, the spin timer, day stamps, formatting, crediting and the prizes owed.
#include "progress/Config.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "TestSupport.h"
#include "layout/GameBoot.h"
#include "platform/Clock.h"
#include "platform/PrefsStore.h"

namespace {

using IH = Config::ITEMHELP_TYPE;

// 2020-01-01 00:00:00 UTC, the origin of time stamps.
constexpr int64_t kEpoch2020 = 1577836800;

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Config::ResetRunTimeState();
        Config::Bind(store_.get());
        LoadPlayerState();  // what the loading screen does on its first frame
    }
    void TearDown() override {
        Config::Bind(nullptr);
        eng::Clock::Reset();
    }
    std::unique_ptr<eng::PrefsStore> store_ = eng::PrefsStore::InMemory();
};

TEST_F(ConfigTest, FirstStartDefaults) {
    EXPECT_EQ(Config::currCoin, 100);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::UNDO), 3);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::SUGGEST), 4);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::SHUFFLE), 4);
    EXPECT_EQ(Config::currLevel, 1);
    EXPECT_TRUE(Config::isSound);
    EXPECT_TRUE(Config::isMusic);
    EXPECT_TRUE(Config::CheckSpinAvaiable());
    EXPECT_EQ(Config::currPiggyBankCoin, 0);
    EXPECT_EQ(Config::GetChestCountStar(), 0);
    EXPECT_TRUE(Config::currDic_LevelStars.empty());
    EXPECT_FALSE(Config::GetTut_1_Finished());
    EXPECT_TRUE(Config::GetTut_2_Finished());
    EXPECT_FALSE(Config::GetTut_3_Finished());
    EXPECT_FALSE(Config::GetTut_4_Finished());
    EXPECT_EQ(Config::GetDaily_VideoCoin_Count(), 10);
    EXPECT_EQ(Config::gameState, Config::GAME_STATE::START);
}

TEST_F(ConfigTest, ValuesAreStoredUnderTheirKeys) {
    Config::SetCoin(250);
    Config::SetSound(false);
    Config::SetCount_ItemHelp(IH::SUGGEST, 7);
    Config::SetBuyIAP(Config::IAP_ID::qv_piggy_bank);
    Config::SetTut_Finished(Config::TUT::TUT_TOUCHSPIN_LEVEL5);
    EXPECT_EQ(store_->GetInt("coin", -1), 250);
    EXPECT_EQ(store_->GetInt("sound", -1), 0);
    EXPECT_EQ(store_->GetInt("SUGGEST", -1), 7);
    EXPECT_EQ(store_->GetInt("iap_qv_piggy_bank", -1), 1);
    EXPECT_EQ(store_->GetInt("TUT_TOUCHSPIN_LEVEL5", -1), 1);
    EXPECT_TRUE(Config::GetBuyIAP(Config::IAP_ID::qv_piggy_bank));
    EXPECT_FALSE(Config::GetBuyIAP(Config::IAP_ID::qv_remove_ads));
}

TEST_F(ConfigTest, UnlockedLevelOnlyGoesUp) {
    Config::SetCurrLevel(5);
    EXPECT_EQ(store_->GetInt("CURR_LEVEL", -1), 5);
    for (int lower : {5, 3, 0, -2}) {
        Config::SetCurrLevel(lower);
        EXPECT_EQ(Config::currLevel, 5);
        EXPECT_EQ(store_->GetInt("CURR_LEVEL", -1), 5);
    }
}

TEST_F(ConfigTest, LevelStarsKeepTheBestInFirstRecordedOrder) {
    Config::SetLevelStar(1, 3);
    Config::SetLevelStar(1, 2);
    Config::SetLevelStar(2, 1);
    EXPECT_EQ(Config::LevelStar(1), 3);
    EXPECT_EQ(Config::LevelStar(7), 0);
    EXPECT_EQ(store_->GetString("levelStar", ""), R"(["1_3","2_1"])");
    EXPECT_EQ(Config::GetCountStars(), 4);
    Config::SetLevelStar(2, 3);  // a better result keeps the level's place
    EXPECT_EQ(store_->GetString("levelStar", ""), R"(["1_3","2_3"])");

    Config::currDic_LevelStars.clear();
    Config::GetLevelStar();
    EXPECT_EQ(Config::GetCountStars(), 6);
}

TEST_F(ConfigTest, MalformedLevelStarElementsAreSkippedAndRewrittenAway) {
    store_->SetString("levelStar", R"(["1_3","oops",5,"2_x","4_2"])");
    testsupport::LogCapture log;
    Config::GetLevelStar();
    EXPECT_EQ(Config::LevelStar(1), 3);
    EXPECT_EQ(Config::LevelStar(4), 2);
    EXPECT_EQ(Config::currDic_LevelStars.size(), 2u);
    EXPECT_FALSE(log.lines.empty());
    Config::SetLevelStar(6, 1);
    EXPECT_EQ(store_->GetString("levelStar", ""), R"(["1_3","4_2","6_1"])");

    store_->SetString("levelStar", "not json");
    Config::GetLevelStar();
    EXPECT_TRUE(Config::currDic_LevelStars.empty());
}

TEST_F(ConfigTest, CapsOfChestAndPiggyBank) {
    Config::SetChestCountStar(20);
    EXPECT_EQ(Config::GetChestCountStar(), 15);

    int raised = 0;
    auto id = Config::OnChange_PiggyBank_Coin.Add([&] { ++raised; });
    Config::SetPiggyBank(1995);
    Config::AddPiggyBank_Coin();
    EXPECT_EQ(Config::currPiggyBankCoin, 2000);
    Config::AddPiggyBank_Coin();
    EXPECT_EQ(Config::currPiggyBankCoin, 2000);
    EXPECT_EQ(store_->GetInt("piggyBank", -1), 2000);
    EXPECT_EQ(raised, 2);  // the full bank is not written again
    Config::OnChange_PiggyBank_Coin.Remove(id);
}

TEST_F(ConfigTest, SpinIsAvailableStrictlyAfterItsPeriod) {
    const int64_t t = kEpoch2020 + 1000000;
    eng::Clock::Pin(t);
    EXPECT_EQ(Config::GetTimeStamp(), 1000000);
    Config::SetSpin_LastTime();
    EXPECT_EQ(store_->GetString("spin_lastTime", ""), "1000000");
    struct Case {
        int64_t after;
        bool available;
    };
    for (Case c : {Case{0, false}, Case{86400, false}, Case{86401, true}}) {
        eng::Clock::Pin(t + c.after);
        EXPECT_EQ(Config::CheckSpinAvaiable(), c.available) << c.after;
    }
    store_->SetString("spin_lastTime", "12abc");
    EXPECT_EQ(Config::GetSpinLastTime(), 0);
}

TEST_F(ConfigTest, DayStampsAcrossMidnightAndYearEnd) {
    testsupport::ScopedTimeZone tz("JST-9");
    struct Case {
        int64_t utc;
        int stamp;
    };
    // Local dates in UTC+9: 2024 is a leap year.
    const Case cases[] = {
        {1735657140, 20240366},  // 2024-12-31 23:59 local
        {1735657200, 20250001},  // 2025-01-01 00:00 local
        {1709218800, 20240061},  // 2024-03-01 00:00 local
    };
    for (const Case& c : cases) {
        eng::Clock::Pin(c.utc);
        EXPECT_EQ(Config::GetCurrDayTime(), c.stamp) << c.utc;
    }
    eng::Clock::Pin(cases[0].utc);
    EXPECT_TRUE(Config::CheckDaily_FreeCoin());
    Config::SetDaily_FreeCoin();
    EXPECT_FALSE(Config::CheckDaily_FreeCoin());
    eng::Clock::Pin(cases[1].utc);
    EXPECT_TRUE(Config::CheckDaily_FreeCoin());

    Config::SetDaily_FreeRevive();
    EXPECT_TRUE(Config::CheckDaily_FreeRevive());
}

TEST_F(ConfigTest, VideoCoinCountStopsAtZero) {
    Config::SetDaily_VideoCoin_Count(1);
    Config::SetDaily_VideoCoin_AddCount();
    EXPECT_EQ(Config::GetDaily_VideoCoin_Count(), 0);
    Config::SetDaily_VideoCoin_AddCount();
    EXPECT_EQ(Config::GetDaily_VideoCoin_Count(), 0);
}

TEST(ConfigFormat, FormatTime) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"}, {3661, "01:01:01"}, {59, "00:00:59"}, {90000, "25:00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(Config::FormatTime(seconds), text) << seconds;
}

TEST_F(ConfigTest, CreditingRewardLines) {
    int lastCoinEvent = -1;
    auto id = Config::OnChangeCoin.Add([&](int coins) { lastCoinEvent = coins; });
    Config::BuySucces_ItemShop({Config::SHOPITEM::SHUFFLE, 2, 0});
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::SHUFFLE), 6);
    Config::BuySucces_ItemShop({Config::SHOPITEM::COIN, 50, 0});
    EXPECT_EQ(Config::currCoin, 150);
    EXPECT_EQ(lastCoinEvent, 150);
    Config::OnChangeCoin.Remove(id);

    ConfigPackData pack{Config::IAP_ID::qv_mega_bundle,
                        {{Config::SHOPITEM::COIN, 500, 0},
                         {Config::SHOPITEM::UNDO, 5, 0},
                         {Config::SHOPITEM::UNDO, 9, 0}}};
    EXPECT_EQ(Config::GetCountItem_Pack_ItemType(Config::SHOPITEM::UNDO, pack), 5);
    EXPECT_EQ(Config::GetCountItem_Pack_ItemType(Config::SHOPITEM::SHUFFLE, pack), 0);
    EXPECT_EQ(Config::ConvertItemHelpTypeToShopItem(IH::SUGGEST), Config::SHOPITEM::SUGGEST);
}

// A prize is owed from the moment it is shown; its collect pays it (multiplied, for a video) and
// strikes it off; what is still owed at the next start is paid once.
TEST_F(ConfigTest, PrizesOwedArePaidOnceAndStruckOffAsTheyArePaid) {
    using Item = Config::SHOPITEM;
    Config::AddPendingReward({{Item::COIN, 50, 0}, {Item::UNDO, 0, 0}});
    Config::AddPendingReward({{Item::UNDO, 1, 0}, {Item::COIN, 50, 0}});
    EXPECT_EQ(store_->GetString(Config::PENDING_REWARD, ""), R"(["COIN_50","UNDO_1","COIN_50"])");

    Config::CollectReward({{Item::COIN, 50, 0}}, 2);
    EXPECT_EQ(Config::currCoin, 200);
    EXPECT_EQ(store_->GetString(Config::PENDING_REWARD, ""), R"(["UNDO_1","COIN_50"])");
    Config::CollectReward({{Item::SHUFFLE, 2, 0}}, 1);  // not owed: paid, the record unchanged
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::SHUFFLE), 6);
    EXPECT_EQ(Config::GetPendingReward().size(), 2u);

    const auto paid = Config::PayPendingReward();
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].shopItemType, Item::UNDO);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::UNDO), 4);
    EXPECT_EQ(Config::currCoin, 250);
    EXPECT_FALSE(store_->HasKey(Config::PENDING_REWARD));
    EXPECT_TRUE(Config::PayPendingReward().empty());
    EXPECT_EQ(Config::currCoin, 250);
}

TEST_F(ConfigTest, AnUnreadableRecordOfPrizesOwedPaysWhatItCanAndIsCleared) {
    testsupport::LogCapture log;
    for (const auto& [record, coins] : std::vector<std::pair<std::string, int>>{
             {R"(["COIN_50","GEM_3","UNDO_-1","SHUFFLE_x",7,"COIN"])", 150}, {"not json", 150}}) {
        SCOPED_TRACE(record);
        store_->SetString(Config::PENDING_REWARD, record);
        Config::PayPendingReward();
        EXPECT_EQ(Config::currCoin, coins);
        EXPECT_EQ(Config::GetCount_ItemHelp(IH::UNDO), 3);
        EXPECT_FALSE(store_->HasKey(Config::PENDING_REWARD));
    }
    EXPECT_FALSE(log.lines.empty());
}

TEST(ConfigUnbound, UsingPlayerStateWithoutAStoreThrows) {
    Config::Bind(nullptr);
    EXPECT_THROW(Config::SetCoin(5), std::logic_error);
}

}  // namespace

// A record planted thousands deep (by hand or by `set`) is refused with a line in the log, never
// walked: printing its parts would recurse once per level and crash every start.
TEST_F(ConfigTest, StoredRecordsNestedTooDeepAreRefusedWithAMessage) {
    testsupport::LogCapture log;
    const std::string deep = std::string(70000, '[') + "\"1_3\"" + std::string(70000, ']');
    store_->SetString(Config::LEVEL_STAR, deep);
    Config::GetLevelStar();
    EXPECT_TRUE(Config::currDic_LevelStars.empty());
    store_->SetString(Config::PENDING_REWARD, "[" + deep + ",\"COIN_5\"]");
    EXPECT_TRUE(Config::PayPendingReward().empty());
    EXPECT_EQ(Config::currCoin, 100);
    EXPECT_FALSE(store_->HasKey(Config::PENDING_REWARD));
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines)
        EXPECT_NE(line.find(" deep (at most 8)"), std::string::npos) << eng::Excerpt(line);
}

// A stamp written while the clock ran ahead (or planted) counts as written now: the gift it
// holds back is due after its usual wait from now, not years later.
TEST_F(ConfigTest, StampsInTheFutureCountAsNow) {
    const int64_t now = kEpoch2020 + 200000000;  // 2026-05-04
    eng::Clock::Pin(now);
    const int64_t threeYears = int64_t{3} * 365 * 86400;
    for (const std::string& stored :
         {std::to_string(200000000 + threeYears), std::string("100000000000000"),
          std::string("9223372036854775807")}) {
        SCOPED_TRACE(stored);
        eng::Clock::Pin(now);
        store_->SetString(Config::SPIN_LASTTIME, stored);
        EXPECT_EQ(Config::GetSpinLastTime(), 200000000);
        EXPECT_FALSE(Config::CheckSpinAvaiable());
        EXPECT_EQ(Config::FormatTime(static_cast<int>(Config::GetSpinLastTime() +
                                                      Config::TIME_SPIN - Config::GetTimeStamp())),
                  "24:00:00");
        eng::Clock::Pin(now + Config::TIME_SPIN + 1);
        EXPECT_TRUE(Config::CheckSpinAvaiable());
    }
    store_->SetString(Config::SPIN_LASTTIME, "-9223372036854775808");
    EXPECT_EQ(Config::GetSpinLastTime(), 0);

    eng::Clock::Pin(now);
    const int future = Config::GetCurrDayTime() + 30000;  // three years on
    for (const auto key : {Config::DAILY_FREECOIN, Config::DAILY_VIDEOCOIN})
        store_->SetInt(key, future);
    store_->SetInt(Config::DAILY_FREEREVIVE, future);
    EXPECT_FALSE(Config::CheckDaily_FreeCoin());
    EXPECT_FALSE(Config::CheckDaily_VideoCoin());
    EXPECT_EQ(Config::GetDaily_FreeRevive(), Config::GetCurrDayTime());
    eng::Clock::Pin(now + 86400);
    EXPECT_TRUE(Config::CheckDaily_FreeCoin());
    EXPECT_TRUE(Config::CheckDaily_VideoCoin());
}

// Sums of money and boosters stop at the largest int; nothing stored or paid goes negative.
TEST_F(ConfigTest, MoneyAndBoosterSumsSaturate) {
    using Item = Config::SHOPITEM;
    constexpr int kMax = std::numeric_limits<int>::max();
    store_->SetString(
        Config::PENDING_REWARD,
        R"(["COIN_2147483647","COIN_2147483647","UNDO_2147483647","UNDO_2147483647"])");
    const auto paid = Config::PayPendingReward();
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].countItem, kMax);
    EXPECT_EQ(Config::currCoin, kMax);
    EXPECT_EQ(Config::GetCoin(), kMax);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::UNDO), kMax);

    Config::SetCoin(10);
    Config::CollectReward({{Item::COIN, 1 << 30, 0}}, 4);  // a video's multiple past the top
    EXPECT_EQ(Config::currCoin, kMax);

    for (const auto key : {Config::COIN, std::string_view("SUGGEST"), Config::PIGGYBANK})
        store_->SetInt(key, -5);
    LoadPlayerState();
    EXPECT_EQ(Config::currCoin, 0);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::SUGGEST), 0);
    EXPECT_EQ(Config::currPiggyBankCoin, 0);
}

// However long the record grew, reading it takes the first entries only and paying it gives
// one total per kind.
TEST_F(ConfigTest, AnOverlongRecordOfPrizesOwedIsCutAndPaidAsTotals) {
    testsupport::LogCapture log;
    std::string record = "[";
    for (int i = 0; i < 300000; ++i) record += i % 2 ? "\"COIN_2\"," : "\"UNDO_1\",";
    record.back() = ']';
    store_->SetString(Config::PENDING_REWARD, record);
    EXPECT_EQ(Config::GetPendingReward().size(), Config::MAX_PENDING_REWARD);
    const auto paid = Config::PayPendingReward();
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].shopItemType, Config::SHOPITEM::UNDO);
    EXPECT_EQ(paid[0].countItem, 500);
    EXPECT_EQ(paid[1].countItem, 1000);
    EXPECT_EQ(Config::currCoin, 1100);
    EXPECT_EQ(Config::GetCount_ItemHelp(IH::UNDO), 503);
    EXPECT_FALSE(store_->HasKey(Config::PENDING_REWARD));
    bool told = false;
    for (const auto& line : log.lines) told = told || line.find("299000 entries") != line.npos;
    EXPECT_TRUE(told);
}

// A payment that throws between the price and what it buys keeps neither, mirrors included.
TEST_F(ConfigTest, ATransactionLeftByAnExceptionUndoesItsChanges) {
    Config::SetCoin(300);
    int lastCoinEvent = -1;
    auto id = Config::OnChangeCoin.Add([&](int coins) { lastCoinEvent = coins; });
    try {
        Config::Transaction transaction;
        Config::SetCoin(Config::currCoin - 150);  // the price
        Config::SetPiggyBank(0);
        throw std::runtime_error("the purchase broke off");
    } catch (const std::runtime_error&) {
    }
    Config::OnChangeCoin.Remove(id);
    EXPECT_EQ(Config::currCoin, 300);
    EXPECT_EQ(Config::GetCoin(), 300);
    EXPECT_EQ(lastCoinEvent, 300);
}
