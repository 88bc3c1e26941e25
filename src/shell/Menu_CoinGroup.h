#pragma once
// The menu's coin counter: the balance (refreshed like every coin counter, on Config's coin
// event from its first frame until it is destroyed) and a "+" button that opens the coin shop.
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace eng {
class Text;
}
class PVUIButton;

class Menu_CoinGroup : public eng::Component {
  public:
    PVUIButton* btnAddCoin = nullptr;
    eng::Text* txtCoin = nullptr;

    void ShowCoin();
    void OnChangeCoin(int coinValue);
    void TouchAddCoin();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::ListenerId listener_ = 0;
};
