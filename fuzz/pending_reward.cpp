// The stored record of prizes owed (a JSON list of "TYPE_COUNT" texts): any stored text is read
// without harm, paying it credits exactly the totals of what it read, and nothing goes negative.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzStore.h"

namespace {

int64_t Total(const std::vector<ConfigItemShopData>& lines, Config::SHOPITEM type) {
    int64_t total = 0;
    for (const auto& line : lines)
        if (line.shopItemType == type) total += line.countItem;
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefsStore* const store = &FuzzStore();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    Config::SetCoin(1000);
    Config::SetCount_ItemHelp(Config::ITEMHELP_TYPE::UNDO, 3);
    store->SetString(Config::PENDING_REWARD,
                     std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<ConfigItemShopData> owed = Config::GetPendingReward();
    FUZZ_CHECK(owed.size() <= Config::MAX_PENDING_REWARD);
    for (const auto& line : owed) FUZZ_CHECK(line.countItem >= 0);

    const std::vector<ConfigItemShopData> paid = Config::PayPendingReward();
    FUZZ_CHECK(paid.size() <= 4);
    FUZZ_CHECK(!store->HasKey(Config::PENDING_REWARD));
    FUZZ_CHECK(Config::currCoin == std::min(kMax, 1000 + Total(owed, Config::SHOPITEM::COIN)));
    FUZZ_CHECK(Config::GetCoin() == Config::currCoin);
    FUZZ_CHECK(Config::GetCount_ItemHelp(Config::ITEMHELP_TYPE::UNDO) ==
               std::min(kMax, 3 + Total(owed, Config::SHOPITEM::UNDO)));
    for (const auto& line : paid)
        FUZZ_CHECK(line.countItem == std::min(kMax, Total(owed, line.shopItemType)));
    FUZZ_CHECK(Config::PayPendingReward().empty());
    return 0;
}
