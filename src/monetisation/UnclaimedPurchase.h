#pragma once
// A store answer that no screen took: the screen that asked is gone (the scene changed while the
// store was busy, as it can be on a phone for a long time) or no longer waits. Every purchase is
// written down as pending when it is asked for (Config::SetPendingPurchase), so such an answer
// still settles it from that record, once: a success pays what the record grants, a failure only
// ends the wait, and either strikes the record in the same transaction.
#include <string>

namespace purchases {

// After the store's answer went to the screens: settles the purchase of `productId` from its
// record when one still waits. What it grants goes to the reward popup of the screen in use when
// that popup is free, else is credited at once; a toast says so.
void SettleUnclaimed(const std::string& productId, bool success);

}  // namespace purchases
