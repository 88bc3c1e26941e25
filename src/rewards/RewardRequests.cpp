/*
 * Wraps the advert and store callbacks so that a screen's `done` runs only while its object lives
 * and its ticket still waits for that request. Both request functions issue a ticket number before
 * they call the facade and compare it when the answer arrives. Videos go through Guard; purchases
 * have their own check, because a report for another product must leave the ticket open. The other
 * functions read prices and readiness from the store or log an event.
 */
#include "rewards/RewardRequests.h"

#include "monetisation/AdmobManager.h"
#include "monetisation/PurchaserManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/FirebaseManager.h"

namespace rewards {

namespace {

// The answer for `owner`'s request `id`, taken once and only while the owner lives.
template <class... Args>
std::function<void(Args...)> Guard(eng::Component& owner, AnswerTicket& ticket,
                                   std::function<void(Args...)> done) {
    eng::Engine* engine = &owner.engine();
    const eng::ObjectHandle handle = owner.gameObject().handle();
    // The first request gets 1 and the next 2; an answer that still carries 1 then fails the
    // comparison with the ticket's serial and is dropped.
    const uint64_t id = ticket.Issue();
    return [engine, handle, &ticket, id, done = std::move(done)](Args... args) {
        // Resolve must come first: `ticket` is a reference, to a member of the screen in the
        // popups here, and may not be read once the screen is gone.
        if (!engine->Resolve(handle) || !ticket.Redeem(id)) return;
        done(args...);
    };
}

}  // namespace

bool VideoAvailable() {
    return AdmobManager::instance && AdmobManager::instance->isRewardAds_Avaiable();
}

void RequestVideo(eng::Component& owner, AnswerTicket& ticket, std::function<void(bool)> done) {
    auto answer = Guard(owner, ticket, std::move(done));
    AdmobManager* ads = AdmobManager::instance;
    if (!ads) {
        answer(false);
        return;
    }
    // Without a loaded video the facade answers FAIL on the next frame.
    ads->ShowRewardAd_CallBack(
        [answer](AdmobManager::ADS_CALLBACK_STATE state) {
            answer(state == AdmobManager::ADS_CALLBACK_STATE::SUCCESS);
        },
        "", 0);
}

void RequestPurchase(eng::Component& owner, AnswerTicket& ticket,
                     const ConfigPendingPurchase& purchase,
                     std::function<void(const std::string&, bool)> done) {
    eng::Engine* engine = &owner.engine();
    const eng::ObjectHandle handle = owner.gameObject().handle();
    const uint64_t request = ticket.Issue();
    const Config::IAP_ID id = purchase.product;
    const std::string product(ToString(id));
    auto answer = [engine, handle, &ticket, request, id, product, done = std::move(done)](
                      const std::string& key, bool success) {
        if (!engine->Resolve(handle) || !ticket.IsCurrent(request)) return;
        // Redeeming the ticket for another product's key would make the check above drop the later
        // answer for the product bought.
        if (key != product) return done(key, success);
        ticket.Redeem(request);
        // The answer taken and what the screen stores for it, as one.
        Config::Transaction transaction;
        Config::StrikePendingPurchase(id);
        done(key, success);
    };
    // Written even when no store exists; the failure answered below strikes it again at once, as a
    // failed purchase does.
    Config::SetPendingPurchase(purchase);
    PurchaserManager* store = PurchaserManager::instance;
    if (!store) {
        answer(product, false);
        return;
    }
    store->BuyConsumable(
        id, [answer](const std::string& key, PurchaserManager::IAP_CALLBACK_STATE state) {
            answer(key, state == PurchaserManager::IAP_CALLBACK_STATE::SUCCESS);
        });
}

std::string PriceText(Config::IAP_ID id) {
    PurchaserManager* store = PurchaserManager::instance;
    return store ? store->GetLocalizedPriceString(std::string(ToString(id))) : "";
}

std::string PriceLabel(Config::IAP_ID id) {
    std::string price = PriceText(id);
    return price.empty() ? "BUY" : price;
}

bool StoreReady() {
    return PurchaserManager::instance && PurchaserManager::instance->IsInitialized();
}

uint64_t SubscribeStoreReady(std::function<void()> fn) {
    return PurchaserManager::InitializeSucceeded.Add(std::move(fn));
}

void UnsubscribeStoreReady(uint64_t id) {
    PurchaserManager::InitializeSucceeded.Remove(id);
}

void LogShowReward(const char* where) {
    eng::LogLine("LogShowReward:", where);
    if (FirebaseManager::instance) FirebaseManager::instance->LogShowReward(where);
}

}  // namespace rewards
