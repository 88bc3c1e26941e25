#pragma once
// The screens' one way of leaving through an interstitial: when the advert pacing allows one
// now, show it and run `next` once it has closed (whatever it reports); otherwise run `next` at
// once.
#include <functional>

void ShowInterstitialThen(std::function<void()> next);
