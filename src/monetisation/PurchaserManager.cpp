/*
 * Sends a purchase to the native bridge and keeps a single requester, which gets the outcome the
 * bridge reports. After each report the purchase record is settled as well, whether or not a
 * screen was still listening.
 */
#include "monetisation/PurchaserManager.h"

#include "monetisation/AndroidUtils.h"
#include "monetisation/UnclaimedPurchase.h"
#include "platform/Engine.h"

eng::Event<> PurchaserManager::InitializeSucceeded;

namespace {
// Called through a copy: the callback may start the next purchase, which replaces the field.
void Notify(const PurchaserManager::PurchaseCallback& stored, const std::string& key,
            PurchaserManager::IAP_CALLBACK_STATE state) {
    if (auto callback = stored) callback(key, state);
}
}  // namespace

void PurchaserManager::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    // A handle is captured because the engine keeps this listener; if the manager no longer
    // exists, the scene load finds nothing to reset.
    engine().onSceneLoaded.push_back([self = gameObject().handle()](eng::Engine& e) {
        eng::GameObject* go = e.Resolve(self);
        if (PurchaserManager* store = go ? go->GetComponent<PurchaserManager>() : nullptr)
            store->PurchaserManager_Callback = [](const std::string&, IAP_CALLBACK_STATE) {};
    });
}

void PurchaserManager::BuyConsumable(Config::IAP_ID iapID,
                                     PurchaseCallback _purchaserManager_Callback) {
    // Stored before the command is sent, so even an answer that arrives during the call finds its
    // requester.
    PurchaserManager_Callback = std::move(_purchaserManager_Callback);
    if (AndroidUtils::instance) AndroidUtils::instance->BuyProduct(std::string(ToString(iapID)));
}

void PurchaserManager::BuySuccess(const std::string& key) {
    // The requester runs first, so settling sees whatever it has already done about this purchase.
    Notify(PurchaserManager_Callback, key, IAP_CALLBACK_STATE::SUCCESS);
    purchases::SettleUnclaimed(key, true);
}

void PurchaserManager::BuyFail(const std::string& key) {
    Notify(PurchaserManager_Callback, key, IAP_CALLBACK_STATE::FAIL);
    purchases::SettleUnclaimed(key, false);
}

std::string PurchaserManager::GetLocalizedPriceString(const std::string& iapID) const {
    return AndroidUtils::instance ? AndroidUtils::instance->GetLocalPrice(iapID) : std::string();
}
