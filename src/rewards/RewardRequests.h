#pragma once
// How the reward and shop screens ask the advert and store facades for a rewarded video or a
// purchase, so that an answer pays at most once.
//
// The facades keep the last callback they were given and pass on every answer the plugin
// reports, a repeated or a late one included; a screen's object may also be gone by the time an
// answer comes (the scene was left). So every request carries a ticket: its answer is taken only
// while the ticket still names the latest request of that screen, only once, and only while the
// screen's object lives. Without a facade, or with no video loaded, a request is answered with a
// failure at once: the screens block their input until an answer comes, and a request that is
// never answered would leave them blocked.
#include <cstdint>
#include <functional>
#include <string>

#include "progress/Config.h"

namespace eng {
class Component;
}

// The latest request of one screen.
class AnswerTicket {
  public:
    // A new request; answers to the earlier ones are no longer taken.
    uint64_t Issue() {
        waiting_ = true;
        return ++serial_;
    }
    // True once, for the answer to the latest request.
    bool Redeem(uint64_t id) {
        if (!waiting_ || id != serial_) return false;
        waiting_ = false;
        return true;
    }
    // No answer is taken any more (the screen closed).
    void Void() { waiting_ = false; }
    bool waiting() const { return waiting_; }
    // The latest request still waits for its answer.
    bool IsCurrent(uint64_t id) const { return waiting_ && id == serial_; }

  private:
    uint64_t serial_ = 0;
    bool waiting_ = false;
};

namespace rewards {

// A rewarded video; `done(true)` when the reward was earned.
void RequestVideo(eng::Component& owner, AnswerTicket& ticket, std::function<void(bool)> done);
// Whether a rewarded video is loaded now (asks for one to be loaded when not).
bool VideoAvailable();
// A store purchase; `done(productId, success)` with the product id the store reported. A report
// for another product is passed on (the screen hides its blocker) but does not answer the
// request: the store's answer for the product bought may still come and pay.
//
// The purchase and what it grants are written down as pending before the store is asked; the
// answer the screen takes strikes the record in the same transaction as whatever `done` stores,
// and an answer that comes when no screen takes it (the screen is gone) pays from the record.
void RequestPurchase(eng::Component& owner, AnswerTicket& ticket,
                     const ConfigPendingPurchase& purchase,
                     std::function<void(const std::string&, bool)> done);
// The store's price text of a product; empty while none is known.
std::string PriceText(Config::IAP_ID id);
// What a buy button shows: the price, or "BUY" while none is known (the button still sells).
std::string PriceLabel(Config::IAP_ID id);
// Whether the store can sell now, and a call for every time it reports its prices (a store
// that starts after the screen shows them then, without reopening).
bool StoreReady();
uint64_t SubscribeStoreReady(std::function<void()> fn);
void UnsubscribeStoreReady(uint64_t id);
// The analytics event of a rewarded video that paid, with where it was watched.
void LogShowReward(const char* where);
// The name of an answer, as the log lines write it.
inline const char* AnswerName(bool success) {
    return success ? "SUCCESS" : "FAIL";
}

}  // namespace rewards
