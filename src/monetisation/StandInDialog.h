#pragma once
// What the desktop shows where a phone's plugin would show an advert or the store's purchase
// dialog: a full-screen stand-in drawn above everything that takes all input while it is open.
//   Interstitial: "Advertisement" and a countdown; the close button works once it has run out.
//   Rewarded:     a 5 s video; watched to the end it closes itself as watched, the close
//                 button before that closes it early.
//   Purchase:     the product and its price, "Buy" or "Cancel".
// Escape closes any of them (early, or as "Cancel"): the back input routes it to Escape(). The
// answer is given exactly once; the countdowns run on real time, so a paused game does not stop
// them.
#include <functional>

#include "platform/GameObject.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class StandInDialog : public eng::Component {
  public:
    enum class Kind { Interstitial, Rewarded, Purchase };

    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kRewardedSeconds = 5;

    Kind kind = Kind::Interstitial;
    // true: watched to the end / bought; false: closed early / cancelled. An interstitial
    // always answers true.
    std::function<void(bool)> done;

    eng::Text* txtCountdown = nullptr;  // adverts
    eng::Button* btnClose = nullptr;    // adverts
    eng::Button* btnBuy = nullptr;      // purchase
    eng::Button* btnCancel = nullptr;   // purchase

    // Answers and closes; only the first call counts.
    void Finish(bool positive);
    // The back input while the dialog is open: closed early, or "Cancel".
    void Escape() { Finish(kind == Kind::Interstitial); }
    float secondsLeft() const { return secondsLeft_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowCountdown();
    void Answer(bool positive);
    float secondsLeft_ = 0;
    bool answered_ = false;
};
