#pragma once
// Config: the process-wide player state and the game's shared tuning values.
//
// No instances: everything belongs to the class. It keeps in-memory mirrors of the values the
// screens read every frame, writes every change straight through to the preferences store
// (each setter is one durable commit), enforces the small rules of each value, and raises the
// change events that on-screen counters follow. Main thread only.
//
// Changes that must not be parted (a price and what it buys, a prize and the record that it is
// owed) are made inside one Config::Transaction: they are committed together when it ends, so a
// kill keeps all of them or none.
//
// A prize that is shown before it is paid (the reward popup, the win popup's claim) is first
// written down as owed, together with whatever paid for it; collecting pays it and strikes it
// from the record in one transaction, and a prize still owed when the game starts again is paid
// then (PayPendingReward).
//
// Start-up: the loading screen calls Bind(store) and then loads the mirrors in this order:
// GetSound(), GetMusic(), currCoin = GetCoin(), GetCurrLevel(),
// currPiggyBankCoin = GetPiggyBank(), GetLevelStar(). The level stars must be loaded before the
// first SetLevelStar of a run, which rewrites the whole record.
//
// The enumerations' numeric values and member names are fixed: member names are also stored
// keys and store product identifiers of existing installations.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/PrefsStore.h"
#include "progress/LevelStarMap.h"

struct ConfigItemShopData;
struct ConfigPackData;
struct ConfigPendingPurchase;

class Config {
  public:
    Config() = delete;

    // ---- Enumerations --------------------------------------------------------------------------

    // Item kinds (the pictures on the tiles). There is no member 0.
    enum class ITEM_TYPE {
        ITEM_1 = 1,
        ITEM_2,
        ITEM_3,
        ITEM_4,
        ITEM_5,
        ITEM_6,
        ITEM_7,
        ITEM_8,
        ITEM_9,
        ITEM_10,
        ITEM_11,
        ITEM_12,
        ITEM_13,
        ITEM_14,
        ITEM_15,
        ITEM_16,
        ITEM_17,
        ITEM_18,
        ITEM_19,
        ITEM_20
    };
    // The edge a floor enters the board from.
    enum class START_MOVE_TYPE { TOP = 0, LEFT = 1, RIGHT = 2, BOTTOM = 3 };
    // A tile's life. No code path sets HOVER: a hovered tile stays FLOOR.
    enum class ITEMTILE_STATE {
        START = 0,
        START_TO_FLOOR = 1,
        FLOOR = 2,
        HOVER = 3,
        MOVE_TO_SLOT = 4,
        SLOT = 5
    };
    // The play screen's state.
    enum class GAME_STATE {
        START = 0,
        PLAYING = 1,
        SHOP = 2,
        PAUSE = 3,
        END = 4,
        WIN = 5,
        LOSE = 6,
        REWARD = 7
    };
    // The three boosters; member names are their stored keys.
    enum class ITEMHELP_TYPE { UNDO = 0, SUGGEST = 1, SHUFFLE = 2 };
    // What a reward or shop line gives.
    enum class SHOPITEM { COIN = 0, UNDO = 1, SUGGEST = 2, SHUFFLE = 3 };
    // Store products; each member name is the store's product identifier.
    enum class IAP_ID {
        qv_starter_bundle = 0,
        qv_piggy_bank = 1,
        qv_1000_coins = 2,
        qv_5000_coins = 3,
        qv_master_bundle = 4,
        qv_mega_bundle = 5,
        qv_remove_ads = 6,
        qv_2000_coins = 7,
        qv_special_bundle = 8
    };
    // One-time guided moments; member names are their stored keys.
    enum class TUT { TUT_NEXTLEVEL_LEVEL1 = 0, TUT_TOUCHSPIN_LEVEL5 = 1 };
    enum class THEME_TYPE { fruits = 0, test = 1 };
    // What a countdown reports.
    enum class COUNTDOWN_TIME_TYPE { END = 0 };

    // ---- Stored mirrors (last value loaded from or written to the store) -----------------------

    static int currCoin;
    static bool isSound;
    static bool isMusic;
    // The player turned the extra motion (bursts, flying coins, confetti, rolling counters) off.
    static bool isReducedMotion;
    static int currPiggyBankCoin;
    static LevelStarMap currDic_LevelStars;
    static int currLevel;

    // ---- Run-time state (initial values at every start) ----------------------------------------

    static GAME_STATE gameState;
    static std::vector<START_MOVE_TYPE> listStartMoveType;
    static THEME_TYPE currTheme;
    static bool isSelectLevel;
    static int currSelectLevel;
    static bool isHackMode;
    static bool isShowTut2;
    static bool isShowTut3;
    static bool isShowTut4;
    // Opportunities passed since the free-booster offer was last shown; reset by the reward
    // paths. No rule reads it yet.
    static int countShowFreeItem;

    // The level being played, for CheckTutorial_1..4. The play screen sets it when it starts
    // (it owns the level); while unset, no level is being played (0).
    static std::function<int()> playingLevelProvider;

    // ---- Tuning values (set once, never changed by the game) -----------------------------------

    static int SPIN_PRICE;
    static int ADD_PIGGYBANK_COIN;
    static int PIGGYBANK_COIN_MAX;
    static int PIGGYBANK_COIN_MIN;
    static int PIGGYBANK_COIN_xVALUE;
    static int CHEST_STAR_MAX;
    static float AUTO_TIME_TO_SUGGEST_SHUFFLE;  // seconds
    static int COIN_PRICE_ITEM;
    static int INTERVAL_SHOW_FREEITEM_POPUP;

    // ---- Constants -----------------------------------------------------------------------------

    static constexpr int MAX_LEVEL = 1000;
    static constexpr int TIME_SPIN = 86400;  // seconds between free spins
    static constexpr int DAILY_VIDEOCOIN_MAX = 10;
    static constexpr int PRICE_COIN_REVIVE = 100;
    static constexpr int interstitialAd_levelShowAd = 2;
    // Owed lines read from the record: far more than a run can owe (a few a popup), and few
    // enough that reading, paying and striking them stays instant.
    static constexpr size_t MAX_PENDING_REWARD = 1000;

    // ---- Stored keys ---------------------------------------------------------------------------

    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view MUSIC = "music";
    static constexpr std::string_view REDUCED_MOTION = "reducedMotion";
    static constexpr std::string_view SPIN_LASTTIME = "spin_lastTime";
    static constexpr std::string_view PIGGYBANK = "piggyBank";
    static constexpr std::string_view CHEST_STAR = "chest_countStar";
    static constexpr std::string_view LEVEL_STAR = "levelStar";
    static constexpr std::string_view CURR_LEVEL = "CURR_LEVEL";
    static constexpr std::string_view TUT_1 = "tut_1";
    static constexpr std::string_view TUT_2 = "tut_2";
    static constexpr std::string_view TUT_3 = "tut_3";
    static constexpr std::string_view TUT_4 = "tut_4";
    static constexpr std::string_view IAP = "iap_";  // followed by an IAP_ID member name
    static constexpr std::string_view RATE = "rate";
    // The store page the rating popup opens: a text setting, the game's own page when unset.
    static constexpr std::string_view RATE_LINK = "rate_link";
    static constexpr std::string_view RATE_LINK_DEFAULT = "market://details?id=com.tiletrio.game";
    static constexpr std::string_view REMOVE_AD = "remove_Ad";
    static constexpr std::string_view DAILY_FREECOIN = "daily_freecoin";
    static constexpr std::string_view DAILY_VIDEOCOIN = "daily_videocoin";
    static constexpr std::string_view DAILY_VIDEOCOIN_COUNT = "daily_videocoin_count";
    static constexpr std::string_view DAILY_FREEREVIVE = "daily_freerevive";
    // Prizes shown but not collected yet: a JSON array of "TYPE_COUNT" strings (SHOPITEM member
    // names), e.g. ["COIN_150","UNDO_1"]; absent when nothing is owed.
    static constexpr std::string_view PENDING_REWARD = "pending_reward";
    // Store purchases asked for and not answered yet: a JSON object from the product id to what
    // the purchase grants, e.g. {"qv_1000_coins":{"lines":["COIN_1000"],"removeAd":false,
    // "piggyBank":false}}; absent when none waits.
    static constexpr std::string_view PENDING_PURCHASE = "pending_purchase";

    // ---- Events (each holds a do-nothing subscriber, so raising one never fails) ----------------

    static eng::Event<int> OnChangeCoin;  // the new balance; raised by SetCoin
    static eng::Event<> OnChangeSpin_LastTime;
    static eng::Event<> OnChange_PiggyBank_Coin;

    // ---- Set-up --------------------------------------------------------------------------------

    // The store every operation reads and writes; nullptr unbinds. Reading or writing player
    // state while unbound throws std::logic_error (a change would otherwise be lost silently).
    static void Bind(eng::PrefsStore* store);
    // Mirrors, run-time fields and tuning values back to their initial values. Events and the
    // bound store are left as they are.
    static void ResetRunTimeState();

    // While one lives, the changes made through Config are stored together when the outermost
    // one ends (reads see them at once). Needs a bound store. One left by an exception stores
    // none of them and puts the mirrors (coins, piggy bank, level, level stars) back as they were.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        eng::PrefsStore::Batch batch_;
        int exceptionsAtStart_;
        int coin_, piggyBank_, level_;
        LevelStarMap levelStars_;
    };

    // ---- Coins and boosters --------------------------------------------------------------------

    static int GetCoin();  // does not touch currCoin
    // No range check: callers test currCoin before subtracting.
    static void SetCoin(int coinValue);
    static int GetCount_ItemHelp(ITEMHELP_TYPE itemHelpType);
    static void SetCount_ItemHelp(ITEMHELP_TYPE itemHelpType, int count);
    // Credits one reward or shop line: coins, or uses of the booster of the same name.
    static void BuySucces_ItemShop(const ConfigItemShopData& itemShopData);
    static SHOPITEM ConvertItemHelpTypeToShopItem(ITEMHELP_TYPE itemHelpType);
    // countItem of the pack's first line of that type; 0 when there is none.
    static int GetCountItem_Pack_ItemType(SHOPITEM shopItemType,
                                          const ConfigPackData& configPackData);

    // ---- Prizes owed ---------------------------------------------------------------------------

    // Adds lines to the prizes owed.
    static void AddPendingReward(const std::vector<ConfigItemShopData>& lines);
    // The prizes owed, in the order they were added; unreadable entries are skipped and logged,
    // and only the first MAX_PENDING_REWARD are read (the rest are logged and dropped).
    static std::vector<ConfigItemShopData> GetPendingReward();
    // In one transaction: credits every line `factor` times and strikes each line once from the
    // prizes owed (a line that is not owed is credited all the same).
    static void CollectReward(const std::vector<ConfigItemShopData>& lines, int factor);
    // Strikes each line once from the prizes owed and pays nothing (prizes given up), as one
    // store write.
    static void ForfeitReward(const std::vector<ConfigItemShopData>& lines);
    // Credits every prize still owed and clears the record, in one transaction; returns what it
    // paid as totals (one line per kind).
    static std::vector<ConfigItemShopData> PayPendingReward();
    // The lines summed per kind (saturating), in the order each kind first appears.
    static std::vector<ConfigItemShopData> PendingRewardTotals(
        const std::vector<ConfigItemShopData>& lines);

    // ---- Purchases asked for -------------------------------------------------------------------

    // Written down when a purchase is asked for (replacing an earlier one of the same product),
    // so that the store's answer pays it whenever and wherever it comes.
    static void SetPendingPurchase(const ConfigPendingPurchase& purchase);
    // The purchase of this product that waits for the store's answer, if any; an unreadable
    // record is logged and reads as none.
    static std::optional<ConfigPendingPurchase> GetPendingPurchase(IAP_ID product);
    // The store has answered for this product.
    static void StrikePendingPurchase(IAP_ID product);
    // The product of a store product id; none for an id that is no product.
    static std::optional<IAP_ID> ParseIAP_ID(std::string_view productId);

    // ---- Settings ------------------------------------------------------------------------------

    static void GetSound();  // loads isSound
    static void GetMusic();  // loads isMusic
    static void SetSound(bool on);
    static void SetMusic(bool on);
    static void GetReducedMotion();  // loads isReducedMotion (off when never set)
    static void SetReducedMotion(bool on);

    // ---- Spin timer ----------------------------------------------------------------------------

    // Whole seconds since 2020-01-01 00:00:00 UTC.
    static int64_t GetTimeStamp();
    static void SetSpin_LastTime();
    // Text that does not parse as a whole decimal number reads as 0.
    static int64_t GetSpinLastTime();
    // True once strictly more than TIME_SPIN seconds have passed since the last spin.
    static bool CheckSpinAvaiable();

    // ---- Piggy bank ----------------------------------------------------------------------------

    // Adds ADD_PIGGYBANK_COIN, never past PIGGYBANK_COIN_MAX.
    static void AddPiggyBank_Coin();
    static void SetPiggyBank(int piggyBankCoin);
    static int GetPiggyBank();

    // ---- Star chest ----------------------------------------------------------------------------

    static void SetChestCountStar(int _countStar);  // capped at CHEST_STAR_MAX
    static int GetChestCountStar();

    // ---- Level stars and progress --------------------------------------------------------------

    // Keeps the best result and rewrites the whole record (also logged).
    static void SetLevelStar(int level, int star);
    // Rebuilds currDic_LevelStars; malformed elements are skipped and logged.
    static void GetLevelStar();
    static int LevelStar(int level);  // 0 when the level has no result
    static int GetCountStars();
    // Only ever raises the unlocked level.
    static void SetCurrLevel(int _currLevel);
    static void GetCurrLevel();  // loads currLevel
    // The level that is played for a stored or picked level: 0 (or less) plays level 1, a level
    // past MAX_LEVEL plays MAX_LEVEL.
    static int PlayableLevel(int level);

    // ---- Tutorial flags ------------------------------------------------------------------------

    static void SetTut_1_Finished();
    static void SetTut_2_Finished();
    static void SetTut_3_Finished();
    static void SetTut_4_Finished();
    static bool GetTut_1_Finished();
    static bool GetTut_2_Finished();  // absent reads as finished
    static bool GetTut_3_Finished();
    static bool GetTut_4_Finished();
    // True on level N while step N is not finished.
    static bool CheckTutorial_1();
    static bool CheckTutorial_2();
    static bool CheckTutorial_3();
    static bool CheckTutorial_4();
    static void SetTut_Finished(TUT tut);
    static bool GetTut_Finished(TUT tut);

    // ---- Purchases, rating, advertisements -----------------------------------------------------

    static void SetBuyIAP(IAP_ID idPack);
    static bool GetBuyIAP(IAP_ID idPack);
    static void SetRate();
    static bool GetRate();
    static std::string GetRateLink();
    static void SetRemoveAd();
    static bool GetRemoveAd();

    // ---- Daily allowances ----------------------------------------------------------------------

    // year * 10000 + day of the year (1..366) of the local date.
    static int GetCurrDayTime();
    static void SetDaily_FreeCoin();
    static void SetDaily_VideoCoin();
    static void SetDaily_FreeRevive();
    static int GetDaily_FreeCoin();
    static int GetDaily_VideoCoin();
    static int GetDaily_FreeRevive();
    // True when the allowance has not been taken today.
    static bool CheckDaily_FreeCoin();
    static bool CheckDaily_VideoCoin();
    // Always true: the lose flow records the day but does not limit free revives by it.
    static bool CheckDaily_FreeRevive();
    static int GetDaily_VideoCoin_Count();
    static void SetDaily_VideoCoin_Count(int count);
    // Uses up one coin video; at 0 nothing changes.
    static void SetDaily_VideoCoin_AddCount();

    // ---- Formatting ----------------------------------------------------------------------------

    // Seconds as "HH:MM:SS"; hours are not wrapped at 24 (90000 gives "25:00:00").
    static std::string FormatTime(int time);
};

// One reward or shop line.
struct ConfigItemShopData {
    Config::SHOPITEM shopItemType = Config::SHOPITEM::COIN;
    int32_t countItem = 0;  // coins for COIN, uses for a booster
    int32_t price = 0;      // in coins (shop lines); 0 for rewards
};

// One purchasable pack: its store product and its contents in display order.
struct ConfigPackData {
    Config::IAP_ID idPack = Config::IAP_ID::qv_starter_bundle;
    std::vector<ConfigItemShopData> configItemShopDatas;
};

// A store purchase asked for, with what it grants once the store says it succeeded.
struct ConfigPendingPurchase {
    Config::IAP_ID product = Config::IAP_ID::qv_starter_bundle;
    std::vector<ConfigItemShopData> lines;  // paid through the reward popup (or at once)
    bool removeAd = false;                  // also removes adverts, and is recorded as bought
    bool piggyBank = false;                 // also pays out the piggy bank, which it empties
};

// Member names, as printed by the driver and used in stored keys and product identifiers.
// A value that is no member gives "".
std::string_view ToString(Config::ITEM_TYPE v);
std::string_view ToString(Config::START_MOVE_TYPE v);
std::string_view ToString(Config::ITEMTILE_STATE v);
std::string_view ToString(Config::GAME_STATE v);
std::string_view ToString(Config::ITEMHELP_TYPE v);
std::string_view ToString(Config::SHOPITEM v);
std::string_view ToString(Config::IAP_ID v);
std::string_view ToString(Config::TUT v);
std::string_view ToString(Config::THEME_TYPE v);
std::string_view ToString(Config::COUNTDOWN_TIME_TYPE v);

// Loads every stored mirror of `Config` (what the loading screen does on its first frame), so
// that a scene started directly sees the saved state.
void LoadPlayerState();
