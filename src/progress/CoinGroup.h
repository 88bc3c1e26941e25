#pragma once
// The coin counters: CoinGroup shows the coin balance wherever a screen places one (the play
// screen's top bar, the shop), PiggyBank_CoinGroup the piggy bank's content. Both follow
// Config's change events from their first frame and unsubscribe when destroyed, so a counter of
// a scene that has been left is never called. The menu's counter (shell/Menu_CoinGroup) shows
// the balance the same way.
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace eng {
class Text;
}

// The coin refresh every coin counter shares: stop the text's running punch, show
// Config::currCoin, and punch the text's scale (+0.3 for 0.2 s, three times) from scale 1.
// With `rollUp` a gain counts up from the shown number over COIN_ROLL_SECONDS and ends on the
// exact balance; a loss, a first show and reduced motion show the balance at once.
void ShowCoinText(eng::Text* txtCoin, bool rollUp = false);
inline constexpr float COIN_ROLL_SECONDS = 0.6f;

class CoinGroup : public eng::Component {
  public:
    eng::Text* txtCoin = nullptr;

    void ShowCoin();
    void OnChangeCoin(int coinValue);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::ListenerId listener_ = 0;
};

class PiggyBank_CoinGroup : public eng::Component {
  public:
    eng::Text* txtCoin = nullptr;

    void ShowCoin();
    void OnChange_PiggyBank_Coin();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::ListenerId listener_ = 0;
};
