#pragma once
// Gives one unit of a booster for a rewarded video; a video that paid out closes the popup. No
// rule of the play screen opens it (GamePlayManager::OpenFreeItemPopup is its only door).
#include "platform/Singleton.h"
#include "play/ItemOfferPopup.h"

class FreeItemPopup : public eng::Singleton<FreeItemPopup, eng::Claim::Awake, ItemOfferPopup> {
  public:
    bool isSuccess = false;

    void OpenFreeItemPopup(Config::ITEMHELP_TYPE itemType);
    void TouchWatchAds();
    void WatchAds_Finished();

  protected:
    bool ActionAvailable() const override;
    void TouchAction() override { TouchWatchAds(); }
    void OnHidden() override;

  private:
    bool isVideoPending_ = false;
};
