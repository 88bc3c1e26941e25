#pragma once
// PurchaserManager: the facade through which every screen buys a store product. It sends the
// request through the native bridge, remembers who asked, and hands the plugin's result to that
// requester; what a product grants is the selling screen's business. One per run; it survives
// every scene change. The game trusts the plugin's result and checks no receipt.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "progress/Config.h"

class PurchaserManager : public eng::Singleton<PurchaserManager> {
  public:
    enum class IAP_CALLBACK_STATE : int32_t { SUCCESS = 0, FAIL = 1 };
    // (the product id the plugin reports, the outcome)
    using PurchaseCallback = std::function<void(const std::string&, IAP_CALLBACK_STATE)>;

    // Raised when the store has reported its products and their prices (the store may answer
    // after the screens that show prices have started): every price label reads them again.
    static eng::Event<> InitializeSucceeded;

    // The requester of the current purchase; stays stored after use, the next request replaces
    // it. A result that arrives unasked goes here too. A scene change forgets it (the screen
    // that asked is gone): a late result then goes to the do-nothing callback, and a purchase
    // still written down as pending is settled from its record (UnclaimedPurchase.h).
    PurchaseCallback PurchaserManager_Callback = [](const std::string&, IAP_CALLBACK_STATE) {};

    // Sends the product id: the member name of `iapID`.
    void BuyConsumable(Config::IAP_ID iapID, PurchaseCallback _purchaserManager_Callback);
    void BuySuccess(const std::string& key);
    void BuyFail(const std::string& key);
    // The price the plugin reported for this product id, or "".
    std::string GetLocalizedPriceString(const std::string& iapID) const;
    bool IsInitialized() const { return true; }

  protected:
    void Awake() override;
};
