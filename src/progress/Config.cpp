/*
 * Holds the player's saved state: static variables mirror the values in frequent use, and a bound
 * preferences store keeps them between runs. The order needed is Bind, then LoadPlayerState, then
 * payments, because coins are added to the mirror and not to the stored number. Setters of
 * mirrored values write the store first, then the mirror, then raise the event if there is one.
 * Prizes and purchases still open are stored as JSON built from the names ToString returns, so
 * those names are part of the save format. A Transaction groups several writes and restores the
 * mirrors when an exception ends it.
 */
#include "progress/Config.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "rules/JsonNesting.h"
#include "rules/LevelLimits.h"
#include "rules/Saturating.h"

namespace {

// Not owned; whoever calls Bind must keep the store alive while Config is in use.
eng::PrefsStore* g_store = nullptr;

// Access to the store in this code goes through here, so a call made before Bind fails with a
// clear exception instead of a null dereference.
eng::PrefsStore& Store() {
    if (g_store == nullptr)
        throw std::logic_error("Config is not bound to a preferences store (call Config::Bind)");
    return *g_store;
}

// Returns an event that already holds one listener doing nothing, so its list is not empty before
// the first real subscriber.
template <class... Args>
eng::Event<Args...> WithNoOpSubscriber() {
    eng::Event<Args...> e;
    e.Add([](Args...) {});
    return e;
}

// A key made of a prefix and an enumeration member's name.
std::string MemberKey(std::string_view prefix, std::string_view member) {
    // ToString gives an empty name for a value outside its enumeration. Refusing it keeps such a
    // value from being stored under the bare prefix, where different bad values would share one
    // entry.
    if (member.empty()) throw std::invalid_argument("no stored key for this enumeration value");
    return std::string(prefix) + std::string(member);
}

// A whole decimal number, nothing before or after it.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses leftovers and overflow alike: "12" gives 12, but "12x", "+5", an empty text and a
    // number too large for Int give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "12_3" -> (12, 3).
std::optional<std::pair<int, int>> ParseLevelStarEntry(const nlohmann::json& element) {
    // Checked first because get_ref throws when the element is not a string.
    if (!element.is_string()) return std::nullopt;
    const std::string& text = element.get_ref<const std::string&>();
    // Splits at the first underscore, so "12_3_4" leaves "3_4" for the stars and is refused as not
    // a number. A negative star count does parse; GetCountStars counts it as 0.
    const size_t sep = text.find('_');
    if (sep == std::string::npos) return std::nullopt;
    const auto level = ParseWhole<int>(std::string_view(text).substr(0, sep));
    const auto stars = ParseWhole<int>(std::string_view(text).substr(sep + 1));
    if (!level || !stars) return std::nullopt;
    return std::pair{*level, *stars};
}

// Writes the form that ParseLevelStarEntry reads back; the two must change together.
std::string LevelStarRecord(const LevelStarMap& stars) {
    nlohmann::json record = nlohmann::json::array();
    for (const auto& [level, star] : stars)
        record.push_back(std::to_string(level) + "_" + std::to_string(star));
    return record.dump();  // compact: ["1_3","2_1"]
}

// "COIN_150" -> a COIN line of 150.
std::optional<ConfigItemShopData> ParseRewardEntry(const nlohmann::json& element) {
    if (!element.is_string()) return std::nullopt;
    const std::string_view text = element.get_ref<const std::string&>();
    // Splits at the last underscore, so a type name could contain one itself. For "COIN_150" the
    // count is 150 and the name in front is COIN.
    const size_t sep = text.rfind('_');
    if (sep == std::string_view::npos) return std::nullopt;
    const auto count = ParseWhole<int32_t>(text.substr(sep + 1));
    // A negative count is refused, while 0 is accepted.
    if (!count || *count < 0) return std::nullopt;
    // A new shop item type must be added to this list as well, or its stored lines are skipped as
    // malformed when read. The third field is not part of the record and comes back as 0.
    for (const auto type : {Config::SHOPITEM::COIN, Config::SHOPITEM::UNDO,
                            Config::SHOPITEM::SUGGEST, Config::SHOPITEM::SHUFFLE})
        if (ToString(type) == text.substr(0, sep)) return ConfigItemShopData{type, *count, 0};
    return std::nullopt;
}

// A stored record that should be a JSON array of strings, parsed; nullopt (and a line in the
// log) when it is no array, or nests deeper than any record the game writes: a text planted
// thousands deep would otherwise crash every start in the code that prints its parts.
std::optional<nlohmann::json> StoredArray(std::string_view key, std::string_view whenRefused) {
    // A missing key is the normal case of a new player and is not logged.
    if (!Store().HasKey(key)) return std::nullopt;
    const std::string text = Store().GetString(key, "");
    // The depth is measured on the raw text, before the parser builds anything from it.
    if (const int depth = rules::JsonNestingDepth(text); depth > rules::kMaxJsonDepth) {
        eng::LogLine(key, ": the stored record nests ", depth, " deep (at most ",
                     rules::kMaxJsonDepth, "); ", whenRefused);
        return std::nullopt;
    }
    // With exceptions switched off, broken JSON yields a discarded value, which fails the array
    // test below like any other wrong type.
    auto record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_array()) {
        eng::LogLine(key, ": the stored record is not a JSON array; ", whenRefused);
        return std::nullopt;
    }
    return record;
}

// A stored stamp, never later than `now`: one written while the clock ran ahead counts as written
// now (and is stored so), so that what it holds back becomes due after its usual wait from now
// instead of years later. Never earlier than `lowest` either (a negative stamp is as old as can
// be).
template <class Int>
Int StampNoLaterThanNow(Int stored, Int now, Int lowest, void (*storeNow)()) {
    // With a stored 500 and a present time of 300 the result is 300, and 300 is written back.
    // Without that write each read would return a newer present time, and the wait would not begin
    // to run until the clock had passed 500.
    if (stored > now) {
        eng::LogLine("a stored time stamp ", stored, " lies after now (", now,
                     "); it counts as now");
        storeNow();
        return now;
    }
    return stored < lowest ? lowest : stored;
}

void StorePendingReward(const std::vector<ConfigItemShopData>& lines) {
    // An empty list removes the key, so HasKey tells the callers whether a record exists at all.
    if (lines.empty()) {
        Store().DeleteKey(Config::PENDING_REWARD);
        return;
    }
    nlohmann::json record = nlohmann::json::array();
    for (const ConfigItemShopData& line : lines)
        record.push_back(std::string(ToString(line.shopItemType)) + "_" +
                         std::to_string(line.countItem));
    Store().SetString(Config::PENDING_REWARD, record.dump());
}

// Seconds from 1970-01-01 to 2020-01-01, both UTC.
constexpr int64_t kEpoch2020 = 1577836800;

int PlayingLevel() {
    // Without a provider the level is 0, which matches none of the tutorial levels 1 to 4.
    return Config::playingLevelProvider ? Config::playingLevelProvider() : 0;
}

bool IsSet(std::string_view key, int absentValue) {
    // Just the value 1 counts as set. The absent value decides what a new player gets: 1 for on, 0
    // for off.
    return Store().GetInt(key, absentValue) == 1;
}

// A count of coins or booster uses as stored; one below zero was not written by the game.
int StoredCount(std::string_view key, int absentValue) {
    // The clamp affects the returned value; the stored number is left as it is.
    return std::max(Store().GetInt(key, absentValue), 0);
}

// Two digits at least, sign in front: -5 gives "-05".
std::string TwoDigits(int64_t v) {
    // Pads the digits before the sign goes in front, so the minus does not count as one of the two
    // digits.
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

// ---- State (the initial values here and in ResetRunTimeState are the same table) ---------------

int Config::currCoin = 0;
// These switches and the values after them up to currLevel mirror stored entries and are filled by
// LoadPlayerState.
bool Config::isSound = true;
bool Config::isMusic = true;
bool Config::isReducedMotion = false;
int Config::currPiggyBankCoin = 0;
LevelStarMap Config::currDic_LevelStars;
int Config::currLevel = 1;

// State of the current run from here on; LoadPlayerState does not touch it.
Config::GAME_STATE Config::gameState = Config::GAME_STATE::START;
std::vector<Config::START_MOVE_TYPE> Config::listStartMoveType;
Config::THEME_TYPE Config::currTheme = Config::THEME_TYPE::fruits;
bool Config::isSelectLevel = false;
int Config::currSelectLevel = 1;
bool Config::isHackMode = false;
bool Config::isShowTut2 = false;
bool Config::isShowTut3 = false;
bool Config::isShowTut4 = false;
int Config::countShowFreeItem = 0;
std::function<int()> Config::playingLevelProvider;

// Game tuning values, which LoadPlayerState leaves at these defaults.
int Config::SPIN_PRICE = 150;
int Config::ADD_PIGGYBANK_COIN = 5;
int Config::PIGGYBANK_COIN_MAX = 2000;
int Config::PIGGYBANK_COIN_MIN = 1000;
int Config::PIGGYBANK_COIN_xVALUE = 1;
int Config::CHEST_STAR_MAX = 15;
float Config::AUTO_TIME_TO_SUGGEST_SHUFFLE = 10.0f;
int Config::COIN_PRICE_ITEM = 100;
int Config::INTERVAL_SHOW_FREEITEM_POPUP = 3;

eng::Event<int> Config::OnChangeCoin = WithNoOpSubscriber<int>();
eng::Event<> Config::OnChangeSpin_LastTime = WithNoOpSubscriber<>();
eng::Event<> Config::OnChange_PiggyBank_Coin = WithNoOpSubscriber<>();

// Binding does not load anything: the mirrors keep their old values until LoadPlayerState runs.
// Binding null makes the next store access throw.
void Config::Bind(eng::PrefsStore* store) {
    g_store = store;
}

// Resets variables only. The bound store, its contents and the listeners on the three events stay
// as they are.
void Config::ResetRunTimeState() {
    currCoin = 0;
    isSound = true;
    isMusic = true;
    isReducedMotion = false;
    currPiggyBankCoin = 0;
    currDic_LevelStars.clear();
    currLevel = 1;

    gameState = GAME_STATE::START;
    listStartMoveType.clear();
    currTheme = THEME_TYPE::fruits;
    isSelectLevel = false;
    currSelectLevel = 1;
    isHackMode = false;
    isShowTut2 = isShowTut3 = isShowTut4 = false;
    countShowFreeItem = 0;
    playingLevelProvider = nullptr;

    SPIN_PRICE = 150;
    ADD_PIGGYBANK_COIN = 5;
    PIGGYBANK_COIN_MAX = 2000;
    PIGGYBANK_COIN_MIN = 1000;
    PIGGYBANK_COIN_xVALUE = 1;
    CHEST_STAR_MAX = 15;
    AUTO_TIME_TO_SUGGEST_SHUFFLE = 10.0f;
    COIN_PRICE_ITEM = 100;
    INTERVAL_SHOW_FREEITEM_POPUP = 3;
}

// Opens a batch on the store and copies the mirrors that can be rolled back. A further mirror
// changed inside a transaction would need a copy here and a restore in the destructor. The number
// of exceptions in flight is noted so that the destructor can tell a new one from one that was
// already under way.
Config::Transaction::Transaction()
    : batch_(Store()),
      exceptionsAtStart_(std::uncaught_exceptions()),
      coin_(currCoin),
      piggyBank_(currPiggyBankCoin),
      level_(currLevel),
      levelStars_(currDic_LevelStars) {}

Config::Transaction::~Transaction() {
    // A higher count than at the start means this scope is being left by an exception. Comparing
    // with the start, and not with zero, lets a transaction opened during another exception's
    // cleanup still end normally.
    if (std::uncaught_exceptions() <= exceptionsAtStart_) return;
    // The batch undoes the stored changes; the mirrors follow it.
    currLevel = level_;
    currDic_LevelStars = std::move(levelStars_);
    // Listeners are told just when the value really changed back. They must not throw here, since
    // an exception leaving a destructor during unwinding ends the program.
    if (currPiggyBankCoin != piggyBank_) {
        currPiggyBankCoin = piggyBank_;
        OnChange_PiggyBank_Coin.Invoke();
    }
    if (currCoin != coin_) {
        currCoin = coin_;
        OnChangeCoin.Invoke(coin_);
    }
}

// ---- Coins and boosters ------------------------------------------------------------------------

int Config::GetCoin() {
    // A player with no stored balance starts with 100 coins.
    return StoredCount(COIN, 100);
}

void Config::SetCoin(int coinValue) {
    // The store is written first, so a write that throws leaves the mirror unchanged. The mirror
    // must be set before the event, because the coin counters read currCoin and not the argument.
    Store().SetInt(COIN, coinValue);
    currCoin = coinValue;
    OnChangeCoin.Invoke(coinValue);
}

int Config::GetCount_ItemHelp(ITEMHELP_TYPE itemHelpType) {
    // A new player starts with three undos and four of each other booster.
    const int absent = itemHelpType == ITEMHELP_TYPE::UNDO ? 3 : 4;
    return StoredCount(MemberKey("", ToString(itemHelpType)), absent);
}

void Config::SetCount_ItemHelp(ITEMHELP_TYPE itemHelpType, int count) {
    // The key is the member's name alone, for example UNDO, so renaming a member would lose the
    // stored count.
    Store().SetInt(MemberKey("", ToString(itemHelpType)), count);
}

void Config::BuySucces_ItemShop(const ConfigItemShopData& itemShopData) {
    // Adds to the stored count, with negative amounts treated as 0: three undos and a line of -2
    // stay three. The sum stops at the integer limit instead of wrapping.
    const auto addBooster = [&](ITEMHELP_TYPE type) {
        SetCount_ItemHelp(type, rules::SaturatingAdd(GetCount_ItemHelp(type),
                                                     std::max(itemShopData.countItem, 0)));
    };
    switch (itemShopData.shopItemType) {
        case SHOPITEM::COIN:
            // Adds to the mirror, so LoadPlayerState must have run. With 500 coins stored and
            // currCoin still 0, a gain of 5 would overwrite the 500 with 5.
            SetCoin(rules::SaturatingAdd(currCoin, std::max(itemShopData.countItem, 0)));
            break;
        case SHOPITEM::UNDO:
            addBooster(ITEMHELP_TYPE::UNDO);
            break;
        case SHOPITEM::SUGGEST:
            addBooster(ITEMHELP_TYPE::SUGGEST);
            break;
        case SHOPITEM::SHUFFLE:
            addBooster(ITEMHELP_TYPE::SHUFFLE);
            break;
    }
}

Config::SHOPITEM Config::ConvertItemHelpTypeToShopItem(ITEMHELP_TYPE itemHelpType) {
    switch (itemHelpType) {
        case ITEMHELP_TYPE::UNDO:
            return SHOPITEM::UNDO;
        case ITEMHELP_TYPE::SUGGEST:
            return SHOPITEM::SUGGEST;
        default:
            return SHOPITEM::SHUFFLE;
    }
}

int Config::GetCountItem_Pack_ItemType(SHOPITEM shopItemType,
                                       const ConfigPackData& configPackData) {
    // The first line of the type decides; later lines of the same type are not added up. A pack
    // without the type gives 0.
    for (const auto& line : configPackData.configItemShopDatas)
        if (line.shopItemType == shopItemType) return line.countItem;
    return 0;
}

// ---- Prizes owed -------------------------------------------------------------------------------

void Config::AddPendingReward(const std::vector<ConfigItemShopData>& lines) {
    // The stored list is read, extended and written back whole, so prizes from earlier wins stay
    // owed.
    std::vector<ConfigItemShopData> owed = GetPendingReward();
    const size_t before = owed.size();
    for (const ConfigItemShopData& line : lines)
        if (line.countItem != 0) owed.push_back(line);  // nothing to pay, nothing to tell
    // With nothing added there is no write, and a win worth 0 coins does not create the key.
    if (owed.size() == before) return;
    StorePendingReward(owed);
}

std::vector<ConfigItemShopData> Config::GetPendingReward() {
    // Stays empty when there is no readable record; a single bad entry is skipped without losing
    // the others.
    std::vector<ConfigItemShopData> owed;
    const auto record = StoredArray(PENDING_REWARD, "nothing is owed");
    if (!record) return owed;
    size_t dropped = 0;
    for (const auto& element : *record) {
        // Entries beyond the limit are counted and not parsed, which bounds the list and leaves
        // one log line for the lot.
        if (owed.size() == MAX_PENDING_REWARD) {
            ++dropped;
        } else if (const auto line = ParseRewardEntry(element)) {
            owed.push_back(*line);
        } else {
            eng::LogLine("pending_reward: skipped malformed element ",
                         eng::Excerpt(element.dump()));
        }
    }
    if (dropped > 0)
        eng::LogLine("pending_reward: ", dropped, " entries after the first ", MAX_PENDING_REWARD,
                     " were dropped");
    return owed;
}

namespace {

// Takes one owed line equal to `line` off `owed`, if there is one.
// Each of `lines` strikes one owed line like it, the earliest first; in one pass over the owed.
void StrikeOwed(std::vector<ConfigItemShopData>& owed,
                const std::vector<ConfigItemShopData>& lines) {
    // Counts how many of each type and amount are to be struck. With COIN 5, COIN 5 and COIN 3
    // owed, striking one COIN 5 leaves COIN 5 and COIN 3.
    std::map<std::pair<Config::SHOPITEM, int32_t>, size_t> toStrike;
    for (const ConfigItemShopData& line : lines) ++toStrike[{line.shopItemType, line.countItem}];
    std::erase_if(owed, [&](const ConfigItemShopData& o) {
        const auto it = toStrike.find({o.shopItemType, o.countItem});
        // Once a count is used up, further equal lines stay owed.
        if (it == toStrike.end() || it->second == 0) return false;
        --it->second;
        return true;
    });
}

}  // namespace

void Config::CollectReward(const std::vector<ConfigItemShopData>& lines, int factor) {
    // Paying and striking belong together: stopped by an exception between them, the prize would
    // otherwise be paid and still be owed.
    Transaction transaction;
    std::vector<ConfigItemShopData> owed = GetPendingReward();
    // A prize that was not recorded as owed is still paid; the record is then left alone.
    const bool wasOwed = Store().HasKey(PENDING_REWARD);
    // Strikes the unmultiplied lines, because those were stored. An owed COIN 5 collected with
    // factor 4 strikes 5 and pays 20.
    StrikeOwed(owed, lines);
    for (ConfigItemShopData line : lines) {
        // The loop variable is a copy, so multiplying it leaves the caller's lines unchanged.
        line.countItem = rules::SaturatingMul(line.countItem, factor);
        BuySucces_ItemShop(line);
    }
    if (wasOwed) StorePendingReward(owed);
}

// Removes the lines from the owed record without paying them.
void Config::ForfeitReward(const std::vector<ConfigItemShopData>& lines) {
    if (!Store().HasKey(PENDING_REWARD)) return;
    std::vector<ConfigItemShopData> owed = GetPendingReward();
    StrikeOwed(owed, lines);
    StorePendingReward(owed);
}

std::vector<ConfigItemShopData> Config::PayPendingReward() {
    // The key is tested separately from its content: a record with no readable line pays nothing
    // but is still deleted below.
    const bool wasOwed = Store().HasKey(PENDING_REWARD);
    const std::vector<ConfigItemShopData> totals = PendingRewardTotals(GetPendingReward());
    if (!wasOwed) return totals;
    // Covers the payments and the deletion together, so an exception part way leaves the prizes
    // owed and not half paid.
    Transaction transaction;
    for (const ConfigItemShopData& line : totals) BuySucces_ItemShop(line);
    StorePendingReward({});
    // Returns the sums that were paid, since the record they came from is gone by now.
    return totals;
}

std::vector<ConfigItemShopData> Config::PendingRewardTotals(
    const std::vector<ConfigItemShopData>& lines) {
    // One line per type, in order of first appearance: COIN 5, UNDO 1, COIN 3 become COIN 8, UNDO
    // 1.
    std::vector<ConfigItemShopData> totals;
    for (const ConfigItemShopData& line : lines) {
        const auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) {
            return t.shopItemType == line.shopItemType;
        });
        if (it == totals.end())
            totals.push_back({line.shopItemType, line.countItem, 0});
        else
            it->countItem = rules::SaturatingAdd(it->countItem, line.countItem);
    }
    return totals;
}

// ---- Purchases asked for ---------------------------------------------------------------------

namespace {

// Every purchase waiting for its answer; unreadable entries are logged and left out.
nlohmann::json PendingPurchases() {
    // The result is an object on every path, so callers can search, assign and erase without
    // checking its type.
    if (!Store().HasKey(Config::PENDING_PURCHASE)) return nlohmann::json::object();
    const std::string text = Store().GetString(Config::PENDING_PURCHASE, "");
    if (const int depth = rules::JsonNestingDepth(text); depth > rules::kMaxJsonDepth) {
        eng::LogLine("pending_purchase: the stored record nests ", depth, " deep (at most ",
                     rules::kMaxJsonDepth, "); none waits");
        return nlohmann::json::object();
    }
    // Broken JSON comes back as a discarded value and is caught by the object test.
    auto record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) {
        eng::LogLine("pending_purchase: the stored record is not a JSON object; none waits");
        return nlohmann::json::object();
    }
    return record;
}

void StorePendingPurchases(const nlohmann::json& record) {
    // The key disappears with the last waiting purchase, which lets StrikePendingPurchase return
    // early.
    if (record.empty())
        Store().DeleteKey(Config::PENDING_PURCHASE);
    else
        Store().SetString(Config::PENDING_PURCHASE, record.dump());
}

}  // namespace

std::optional<Config::IAP_ID> Config::ParseIAP_ID(std::string_view productId) {
    // Relies on the values running from 0 to qv_special_bundle; a member added after that one
    // would not be recognised until this limit is moved.
    for (int v = 0; v <= static_cast<int>(IAP_ID::qv_special_bundle); ++v)
        if (ToString(static_cast<IAP_ID>(v)) == productId) return static_cast<IAP_ID>(v);
    return std::nullopt;
}

void Config::SetPendingPurchase(const ConfigPendingPurchase& purchase) {
    nlohmann::json lines = nlohmann::json::array();
    for (const ConfigItemShopData& line : purchase.lines)
        lines.push_back(std::string(ToString(line.shopItemType)) + "_" +
                        std::to_string(line.countItem));
    nlohmann::json record = PendingPurchases();
    // Keyed by product name, so asking again for the same product replaces its entry and leaves
    // the others. The nested pairs become a JSON object such as
    // {"lines":["COIN_1000"],"removeAd":false,"piggyBank":false}.
    record[std::string(ToString(purchase.product))] = {
        {"lines", lines}, {"removeAd", purchase.removeAd}, {"piggyBank", purchase.piggyBank}};
    StorePendingPurchases(record);
}

std::optional<ConfigPendingPurchase> Config::GetPendingPurchase(IAP_ID product) {
    const nlohmann::json record = PendingPurchases();
    const auto it = record.find(std::string(ToString(product)));
    if (it == record.end()) return std::nullopt;
    const nlohmann::json& entry = *it;
    // A missing flag, or one that is not a boolean, counts as false. It is called after the entry
    // has been confirmed to be an object.
    const auto flag = [&](const char* name) {
        const auto f = entry.find(name);
        return f != entry.end() && f->is_boolean() && f->get<bool>();
    };
    const auto lines = entry.is_object() ? entry.find("lines") : entry.end();
    // Without a list of lines the whole entry is refused, whereas a single bad line below is
    // skipped and the rest of the purchase is kept.
    if (!entry.is_object() || lines == entry.end() || !lines->is_array()) {
        eng::LogLine("pending_purchase: skipped malformed entry ", eng::Excerpt(entry.dump()));
        return std::nullopt;
    }
    ConfigPendingPurchase purchase{product, {}, flag("removeAd"), flag("piggyBank")};
    for (const auto& element : *lines) {
        if (const auto line = ParseRewardEntry(element))
            purchase.lines.push_back(*line);
        else
            eng::LogLine("pending_purchase: skipped malformed line ", eng::Excerpt(element.dump()));
    }
    return purchase;
}

void Config::StrikePendingPurchase(IAP_ID product) {
    if (!Store().HasKey(PENDING_PURCHASE)) return;
    nlohmann::json record = PendingPurchases();
    // Nothing erased from a record that still holds others means nothing to write. An empty record
    // goes on to the store call, which deletes the key, so an unreadable text is cleared away
    // here.
    if (record.erase(std::string(ToString(product))) == 0 && !record.empty()) return;
    StorePendingPurchases(record);
}

// ---- Settings ----------------------------------------------------------------------------------

void Config::GetSound() {
    // Sound and music are on until the player switches them off.
    isSound = IsSet(SOUND, 1);
}
void Config::GetMusic() {
    isMusic = IsSet(MUSIC, 1);
}

void Config::SetSound(bool on) {
    Store().SetInt(SOUND, on ? 1 : 0);
    isSound = on;
}

void Config::SetMusic(bool on) {
    Store().SetInt(MUSIC, on ? 1 : 0);
    isMusic = on;
}

void Config::GetReducedMotion() {
    // Unlike sound and music, this setting is off when nothing is stored.
    isReducedMotion = IsSet(REDUCED_MOTION, 0);
}

void Config::SetReducedMotion(bool on) {
    Store().SetInt(REDUCED_MOTION, on ? 1 : 0);
    isReducedMotion = on;
}

// ---- Spin timer --------------------------------------------------------------------------------

int64_t Config::GetTimeStamp() {
    // Counting from 2020 makes the Unix time 1577836860 the stamp 60. Stored spin times use this
    // scale, so the base cannot change without shifting them.
    return eng::Clock::NowUnixSeconds() - kEpoch2020;
}

void Config::SetSpin_LastTime() {
    // Stored as text, which GetSpinLastTime parses back to 64 bits.
    Store().SetString(SPIN_LASTTIME, std::to_string(GetTimeStamp()));
    OnChangeSpin_LastTime.Invoke();
}

int64_t Config::GetSpinLastTime() {
    // A missing or unreadable stamp counts as 0, the start of 2020, as if the last spin were long
    // ago.
    const int64_t stored = ParseWhole<int64_t>(Store().GetString(SPIN_LASTTIME, "0")).value_or(0);
    return StampNoLaterThanNow<int64_t>(stored, GetTimeStamp(), 0, [] {
        Store().SetString(SPIN_LASTTIME, std::to_string(GetTimeStamp()));
    });
}

// The comparison is strict: exactly TIME_SPIN seconds after the last spin it is not yet due.
// Asking can write to the store, because GetSpinLastTime corrects a stamp that lies in the future.
bool Config::CheckSpinAvaiable() {
    // last + TIME_SPIN < now, written so that a huge stored value cannot overflow.
    return GetSpinLastTime() < GetTimeStamp() - TIME_SPIN;
}

// ---- Piggy bank --------------------------------------------------------------------------------

void Config::AddPiggyBank_Coin() {
    // A full bank returns without a write or an event. With the default step of 5 and limit of
    // 2000, 1998 is cut to 2000.
    if (currPiggyBankCoin >= PIGGYBANK_COIN_MAX) return;
    SetPiggyBank(std::min(currPiggyBankCoin + ADD_PIGGYBANK_COIN, PIGGYBANK_COIN_MAX));
}

void Config::SetPiggyBank(int piggyBankCoin) {
    // Stores the amount as given; the limit is applied in AddPiggyBank_Coin.
    Store().SetInt(PIGGYBANK, piggyBankCoin);
    currPiggyBankCoin = piggyBankCoin;
    OnChange_PiggyBank_Coin.Invoke();
}

int Config::GetPiggyBank() {
    return StoredCount(PIGGYBANK, 0);
}

// ---- Star chest --------------------------------------------------------------------------------

void Config::SetChestCountStar(int _countStar) {
    // Stars above the chest's size are lost: with the default size of 15, 14 stars plus 3 new ones
    // are stored as 15.
    Store().SetInt(CHEST_STAR, std::min(_countStar, CHEST_STAR_MAX));
}

int Config::GetChestCountStar() {
    return Store().GetInt(CHEST_STAR, 0);
}

// ---- Level stars and progress ------------------------------------------------------------------

void Config::SetLevelStar(int level, int star) {
    // Works on a copy, so an exception while building or storing the record leaves the mirror as
    // it was.
    LevelStarMap updated = currDic_LevelStars;
    // A worse replay does not lower a result: a level held at 3 stars and won again with 1 stays
    // at 3.
    if (!updated.contains(level) || star > updated.at(level)) updated.insert_or_assign(level, star);
    const std::string record = LevelStarRecord(updated);
    eng::Log::Write(record);
    Store().SetString(LEVEL_STAR, record);
    // The mirror follows once the record has been stored.
    currDic_LevelStars = std::move(updated);
}

void Config::GetLevelStar() {
    // Cleared before reading, so a missing or refused record gives no stars and not those loaded
    // before.
    currDic_LevelStars.clear();
    const auto record = StoredArray(LEVEL_STAR, "no level stars loaded");
    if (!record) return;
    for (const auto& element : *record) {
        const auto entry = ParseLevelStarEntry(element);
        // One bad entry costs that level's stars and not the whole record.
        if (!entry) {
            eng::LogLine("levelStar: skipped malformed element ", eng::Excerpt(element.dump()));
            continue;
        }
        const auto [level, stars] = *entry;
        // The game never writes a level twice; if it is there twice, the best result counts.
        if (!currDic_LevelStars.contains(level) || stars > currDic_LevelStars.at(level))
            currDic_LevelStars.insert_or_assign(level, stars);
    }
}

int Config::LevelStar(int level) {
    // A level without a result counts as 0 stars, so the first win adds its full number to the
    // chest.
    return currDic_LevelStars.contains(level) ? currDic_LevelStars.at(level) : 0;
}

int Config::GetCountStars() {
    int total = 0;
    // Negative star counts add 0: results of 3, -1 and 2 give 5.
    for (const auto& [level, stars] : currDic_LevelStars)
        total = rules::SaturatingAdd(total, std::max(stars, 0));
    return total;
}

void Config::SetCurrLevel(int _currLevel) {
    // Progress moves forward only, so replaying an earlier level changes nothing. The comparison
    // is with the mirror, which must have been loaded.
    if (_currLevel <= currLevel) return;
    Store().SetInt(CURR_LEVEL, _currLevel);
    currLevel = _currLevel;
}

int Config::PlayableLevel(int level) {
    // Brings a level number into 1 to MAX_LEVEL: 0 becomes 1, and anything above the last level
    // becomes the last.
    return std::clamp(level, 1, MAX_LEVEL);
}

void Config::GetCurrLevel() {
    // Takes the stored number unchecked; PlayableLevel does the clamping where a level must exist.
    currLevel = Store().GetInt(CURR_LEVEL, 1);
}

// ---- Tutorial flags ----------------------------------------------------------------------------

void Config::SetTut_1_Finished() {
    Store().SetInt(TUT_1, 1);
}
void Config::SetTut_2_Finished() {
    Store().SetInt(TUT_2, 1);
}
void Config::SetTut_3_Finished() {
    Store().SetInt(TUT_3, 1);
}
void Config::SetTut_4_Finished() {
    Store().SetInt(TUT_4, 1);
}
bool Config::GetTut_1_Finished() {
    return IsSet(TUT_1, 0);
}
bool Config::GetTut_2_Finished() {
    return IsSet(TUT_2, 1);
}
bool Config::GetTut_3_Finished() {
    return IsSet(TUT_3, 0);
}
bool Config::GetTut_4_Finished() {
    return IsSet(TUT_4, 0);
}
bool Config::CheckTutorial_1() {
    // Needs playingLevelProvider to be set; the level comes from there and not from currLevel.
    return PlayingLevel() == 1 && !GetTut_1_Finished();
}
bool Config::CheckTutorial_2() {
    return PlayingLevel() == 2 && !GetTut_2_Finished();
}
bool Config::CheckTutorial_3() {
    return PlayingLevel() == 3 && !GetTut_3_Finished();
}
bool Config::CheckTutorial_4() {
    return PlayingLevel() == 4 && !GetTut_4_Finished();
}

void Config::SetTut_Finished(TUT tut) {
    // The member's own name is the key, so no prefix separates these flags from other entries and
    // the names must stay unique in the store.
    Store().SetInt(MemberKey("", ToString(tut)), 1);
}
bool Config::GetTut_Finished(TUT tut) {
    return IsSet(MemberKey("", ToString(tut)), 0);
}

// ---- Purchases, rating, advertisements ---------------------------------------------------------

void Config::SetBuyIAP(IAP_ID idPack) {
    // The key joins the IAP prefix and the product name, giving each product its own flag.
    Store().SetInt(MemberKey(IAP, ToString(idPack)), 1);
}
bool Config::GetBuyIAP(IAP_ID idPack) {
    return IsSet(MemberKey(IAP, ToString(idPack)), 0);
}
void Config::SetRate() {
    Store().SetInt(RATE, 1);
}
bool Config::GetRate() {
    return IsSet(RATE, 0);
}
std::string Config::GetRateLink() {
    // A stored link takes precedence over the built-in one.
    return Store().GetString(RATE_LINK, RATE_LINK_DEFAULT);
}
void Config::SetRemoveAd() {
    Store().SetInt(REMOVE_AD, 1);
}
bool Config::GetRemoveAd() {
    return IsSet(REMOVE_AD, 0);
}

// ---- Daily allowances --------------------------------------------------------------------------

int Config::GetCurrDayTime() {
    const eng::LocalDate today = eng::Clock::ToLocal(eng::Clock::NowUnixSeconds());
    // Year 2024 with dayOfYear 45 gives 20240045. The factor leaves room for the day, so a later
    // year gives a larger number whatever the day.
    return today.year * 10000 + today.dayOfYear;
}

void Config::SetDaily_FreeCoin() {
    // Stores the day and not the time, so an allowance comes back when the local date changes and
    // not 24 hours later.
    Store().SetInt(DAILY_FREECOIN, GetCurrDayTime());
}
void Config::SetDaily_VideoCoin() {
    Store().SetInt(DAILY_VIDEOCOIN, GetCurrDayTime());
}
void Config::SetDaily_FreeRevive() {
    Store().SetInt(DAILY_FREEREVIVE, GetCurrDayTime());
}
int Config::GetDaily_FreeCoin() {
    // A day stamp from the future is replaced by today's, which makes the allowance due again
    // tomorrow.
    return StampNoLaterThanNow(Store().GetInt(DAILY_FREECOIN, 0), GetCurrDayTime(), 0,
                               SetDaily_FreeCoin);
}
int Config::GetDaily_VideoCoin() {
    return StampNoLaterThanNow(Store().GetInt(DAILY_VIDEOCOIN, 0), GetCurrDayTime(), 0,
                               SetDaily_VideoCoin);
}
int Config::GetDaily_FreeRevive() {
    return StampNoLaterThanNow(Store().GetInt(DAILY_FREEREVIVE, 0), GetCurrDayTime(), 0,
                               SetDaily_FreeRevive);
}
bool Config::CheckDaily_FreeCoin() {
    // Once today's stamp is stored both sides are equal and the answer is no until the next local
    // date.
    return GetCurrDayTime() > GetDaily_FreeCoin();
}
bool Config::CheckDaily_VideoCoin() {
    return GetCurrDayTime() > GetDaily_VideoCoin();
}
bool Config::CheckDaily_FreeRevive() {
    return true;
}

int Config::GetDaily_VideoCoin_Count() {
    // Ten is the count while nothing has been stored.
    return StoredCount(DAILY_VIDEOCOIN_COUNT, 10);
}
void Config::SetDaily_VideoCoin_Count(int count) {
    Store().SetInt(DAILY_VIDEOCOIN_COUNT, count);
}

void Config::SetDaily_VideoCoin_AddCount() {
    const int count = GetDaily_VideoCoin_Count();
    // Despite the name this takes one off; at 0 it neither goes lower nor writes.
    if (count >= 1) SetDaily_VideoCoin_Count(count - 1);
}

// ---- Formatting --------------------------------------------------------------------------------

std::string Config::FormatTime(int time) {
    // 3725 gives "01:02:05". Hours are not wrapped into days, so 90000 gives "25:00:00", and for a
    // negative time the sign appears on each nonzero part: -65 gives "00:-01:-05".
    const int64_t t = time;
    return TwoDigits(t / 3600) + ":" + TwoDigits(t % 3600 / 60) + ":" + TwoDigits(t % 60);
}

// ---- Member names ------------------------------------------------------------------------------

// A case that answers with the member's own name.
#define MEMBER_NAME(member) \
    case member:            \
        return std::string_view(#member).substr(std::string_view(#member).rfind(':') + 1);

std::string_view ToString(Config::ITEM_TYPE v) {
    static constexpr std::string_view kNames[] = {
        "ITEM_1",  "ITEM_2",  "ITEM_3",  "ITEM_4",  "ITEM_5",  "ITEM_6",  "ITEM_7",
        "ITEM_8",  "ITEM_9",  "ITEM_10", "ITEM_11", "ITEM_12", "ITEM_13", "ITEM_14",
        "ITEM_15", "ITEM_16", "ITEM_17", "ITEM_18", "ITEM_19", "ITEM_20"};
    // The members count from 1 and the table from 0, so ITEM_1 is found at index 0. A value
    // outside 1 to 20 gives an empty name.
    const int i = static_cast<int>(v) - 1;
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

std::string_view ToString(Config::START_MOVE_TYPE v) {
    using E = Config::START_MOVE_TYPE;
    // MEMBER_NAME turns the case label into text and cuts it after the last colon, so E::TOP gives
    // "TOP". The views point into string literals and stay valid after the call.
    switch (v) {
        MEMBER_NAME(E::TOP)
        MEMBER_NAME(E::LEFT)
        MEMBER_NAME(E::RIGHT)
        MEMBER_NAME(E::BOTTOM)
    }
    return "";
}

std::string_view ToString(Config::ITEMTILE_STATE v) {
    using E = Config::ITEMTILE_STATE;
    // The switch has no default label, so compilers that check enumerations can warn when a new
    // member lacks a name here.
    switch (v) {
        MEMBER_NAME(E::START)
        MEMBER_NAME(E::START_TO_FLOOR)
        MEMBER_NAME(E::FLOOR)
        MEMBER_NAME(E::HOVER)
        MEMBER_NAME(E::MOVE_TO_SLOT)
        MEMBER_NAME(E::SLOT)
    }
    return "";
}

std::string_view ToString(Config::GAME_STATE v) {
    using E = Config::GAME_STATE;
    switch (v) {
        MEMBER_NAME(E::START)
        MEMBER_NAME(E::PLAYING)
        MEMBER_NAME(E::SHOP)
        MEMBER_NAME(E::PAUSE)
        MEMBER_NAME(E::END)
        MEMBER_NAME(E::WIN)
        MEMBER_NAME(E::LOSE)
        MEMBER_NAME(E::REWARD)
    }
    return "";
}

std::string_view ToString(Config::ITEMHELP_TYPE v) {
    using E = Config::ITEMHELP_TYPE;
    // These names are the store keys of the booster counts.
    switch (v) {
        MEMBER_NAME(E::UNDO)
        MEMBER_NAME(E::SUGGEST)
        MEMBER_NAME(E::SHUFFLE)
    }
    return "";
}

std::string_view ToString(Config::SHOPITEM v) {
    using E = Config::SHOPITEM;
    // These names appear in the stored prize and purchase lines, and ParseRewardEntry compares
    // against them.
    switch (v) {
        MEMBER_NAME(E::COIN)
        MEMBER_NAME(E::UNDO)
        MEMBER_NAME(E::SUGGEST)
        MEMBER_NAME(E::SHUFFLE)
    }
    return "";
}

std::string_view ToString(Config::IAP_ID v) {
    using E = Config::IAP_ID;
    // These names serve as product ids in ParseIAP_ID, as keys of waiting purchases and as part of
    // the bought flags, so a renamed member would no longer match any of them.
    switch (v) {
        MEMBER_NAME(E::qv_starter_bundle)
        MEMBER_NAME(E::qv_piggy_bank)
        MEMBER_NAME(E::qv_1000_coins)
        MEMBER_NAME(E::qv_5000_coins)
        MEMBER_NAME(E::qv_master_bundle)
        MEMBER_NAME(E::qv_mega_bundle)
        MEMBER_NAME(E::qv_remove_ads)
        MEMBER_NAME(E::qv_2000_coins)
        MEMBER_NAME(E::qv_special_bundle)
    }
    return "";
}

std::string_view ToString(Config::TUT v) {
    using E = Config::TUT;
    // These names are the keys under which SetTut_Finished stores its flags.
    switch (v) {
        MEMBER_NAME(E::TUT_NEXTLEVEL_LEVEL1)
        MEMBER_NAME(E::TUT_TOUCHSPIN_LEVEL5)
    }
    return "";
}

std::string_view ToString(Config::THEME_TYPE v) {
    using E = Config::THEME_TYPE;
    switch (v) {
        MEMBER_NAME(E::fruits)
        MEMBER_NAME(E::test)
    }
    return "";
}

std::string_view ToString(Config::COUNTDOWN_TIME_TYPE v) {
    switch (v) { MEMBER_NAME(Config::COUNTDOWN_TIME_TYPE::END) }
    return "";
}

#undef MEMBER_NAME

// Fills the mirrors from the store and needs Bind to have been called. Some of these getters set
// their mirror themselves, while GetCoin and GetPiggyBank just return the number and must be
// assigned.
void LoadPlayerState() {
    Config::GetSound();
    Config::GetMusic();
    Config::GetReducedMotion();
    // Assigned directly and not through SetCoin, so loading writes nothing back and raises no
    // event; counters that are already on screen are not told.
    Config::currCoin = Config::GetCoin();
    Config::GetCurrLevel();
    Config::currPiggyBankCoin = Config::GetPiggyBank();
    Config::GetLevelStar();
}
