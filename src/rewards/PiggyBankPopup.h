#pragma once
// The piggy bank of the play screen. Cleared triples fill it (Config::AddPiggyBank_Coin); from
// PIGGYBANK_COIN_MIN coins it can be broken by buying the store product qv_piggy_bank. Its
// content then goes to the reward popup (credited when collected) and the bank is emptied.
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "rewards/RewardRequests.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class PVUIButton;

class PiggyBankPopup : public eng::Singleton<PiggyBankPopup, eng::Claim::Created> {
  public:
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnBuy = nullptr;
    eng::GameObject* popup = nullptr;
    eng::GameObject* lockGroup = nullptr;
    eng::Text* txtMinBankCoin = nullptr;
    eng::Text* txtMaxBankCoin = nullptr;
    eng::Text* txtCurrBankCoin = nullptr;
    eng::Text* txtPrice = nullptr;
    eng::Image* imgBankCoinProgress = nullptr;

    void OpenPiggyBank();
    void TouchBuy();
    void TouchClose();
    void HidePopup_Finished();
    void BuyPiggyBankCoin_Success();
    bool IsOpen() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Wire();
    void InitViews();
    eng::Co InitView_ShowView(double openedAt);

    void ShowPrice();

    bool wired_ = false;
    AnswerTicket purchase_;
    uint64_t pricesListener_ = 0;
};
