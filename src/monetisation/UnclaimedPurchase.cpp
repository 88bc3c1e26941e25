/*
 * Settles a store answer from the purchase's pending record: it strikes the record, then on
 * success grants the items, piggy bank coins and advert removal written there. An unknown product
 * or one without a record changes nothing, so a repeated answer pays nothing.
 */
#include "monetisation/UnclaimedPurchase.h"

#include <vector>

#include "platform/Log.h"
#include "progress/Config.h"
#include "rewards/RewardPopup.h"
#include "services/NotificationPopup.h"
#include "ui/PopupHost.h"

namespace purchases {

void SettleUnclaimed(const std::string& productId, bool success) {
    const std::optional<Config::IAP_ID> id = Config::ParseIAP_ID(productId);
    if (!id) return;
    const std::optional<ConfigPendingPurchase> purchase = Config::GetPendingPurchase(*id);
    if (!purchase) return;
    Config::Transaction transaction;  // the answer and what it pays, stored as one
    // Struck before the success check, because a failure ends the wait too.
    Config::StrikePendingPurchase(*id);
    if (!success) return;
    eng::LogLine("PurchaserManager: ", productId, " paid from its pending record");
    std::vector<ConfigItemShopData> lines;
    for (const ConfigItemShopData& line : purchase->lines)
        if (line.countItem > 0) lines.push_back(line);
    if (purchase->piggyBank) {
        // The amount is the bank's content now, not at the request, so it must be read before the
        // reset to 0.
        const int coins = Config::currPiggyBankCoin * Config::PIGGYBANK_COIN_xVALUE;
        if (coins > 0) lines.push_back({Config::SHOPITEM::COIN, coins, 0});
        Config::SetPiggyBank(0);
    }
    if (purchase->removeAd) {
        Config::SetRemoveAd();
        Config::SetBuyIAP(*id);
    }
    NotificationPopup::Show("Buy Success!");
    RewardPopup* rewardPopup = RewardPopup::instance;
    // Either the popup pays the lines or the loop below credits them; the return keeps them from
    // being paid twice.
    if (!lines.empty() && rewardPopup && !rewardPopup->IsOpen()) {
        Config::AddPendingReward(lines);  // owed until the reward popup pays it
        RewardPopup::OpenOnScreen(lines, false);
        return;
    }
    for (const ConfigItemShopData& line : lines) Config::BuySucces_ItemShop(line);
    if (PopupHost* host = PopupHost::current) host->SetUpdate_CountItem();
}

}  // namespace purchases
