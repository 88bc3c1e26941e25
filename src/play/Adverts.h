#pragma once
// The play scene's popups ask for adverts through these few steps, so that each money path has
// one guard: an answer reaches the popup at most once, and never after the popup is gone (the
// advert service keeps the last callback it was given, and the scene may have been replaced
// meanwhile).
#include <functional>

namespace eng {
class Component;
}

namespace adverts {

// A rewarded video is ready (when not, the service is asked to load one).
bool RewardReady();
// Shows a rewarded video; `done` runs once with whether it paid out, while `owner` lives.
void ShowReward(eng::Component& owner, std::function<void(bool paid)> done);
// Shows an interstitial when the pacing allows one and runs `next` when it closes; otherwise runs
// `next` at once. `next` runs once, while `owner` lives.
void InterstitialThen(eng::Component& owner, std::function<void()> next);

}  // namespace adverts
