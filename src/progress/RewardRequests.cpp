/*
 * Answers video and purchase requests through one guard that ties each answer to its request and
 * its owner. RequestVideo and RequestPurchase call the guarded answer before they return, with
 * false for success, so a caller must have its state ready before it asks.
 */
#include "progress/RewardRequests.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace rewards {

namespace {

// The answer for `owner`'s request `id`, taken once and only while the owner lives.
template <class... Args>
std::function<void(Args...)> Guard(eng::Component& owner, AnswerTicket& ticket,
                                   std::function<void(Args...)> done) {
    eng::Engine* engine = &owner.engine();
    const eng::ObjectHandle handle = owner.gameObject().handle();
    const uint64_t id = ticket.Issue();
    return [engine, handle, &ticket, id, done = std::move(done)](Args... args) {
        // The owner is resolved first: ticket is held by reference and, as a member of the popup
        // that asks, is gone once that popup is.
        if (!engine->Resolve(handle) || !ticket.Redeem(id)) return;
        done(args...);
    };
}

}  // namespace

bool VideoAvailable() {
    return false;
}

void RequestVideo(eng::Component& owner, AnswerTicket& ticket, std::function<void(bool)> done) {
    auto answer = Guard(owner, ticket, std::move(done));
    answer(false);
}

void RequestPurchase(eng::Component& owner, AnswerTicket& ticket, Config::IAP_ID id,
                     std::function<void(const std::string&, bool)> done) {
    auto answer = Guard(owner, ticket, std::move(done));
    answer(std::string(ToString(id)), false);
}

std::string PriceText(Config::IAP_ID) {
    return "";
}

bool StoreReady() {
    return true;
}

uint64_t SubscribeStoreReady(std::function<void()>) {
    return 0;
}

void UnsubscribeStoreReady(uint64_t) {}

void LogShowReward(const char* where) {
    eng::LogLine("LogShowReward:", where);
}

}  // namespace rewards
