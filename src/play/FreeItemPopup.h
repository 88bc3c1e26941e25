#pragma once
// Gives one unit of a booster for a rewarded video; a video that paid out closes the popup. No
// rule of the play screen opens it (GamePlayManager::OpenFreeItemPopup is its only door).
#include "play/ItemOfferPopup.h"

class FreeItemPopup : public ItemOfferPopup {
  public:
    static FreeItemPopup* instance;

    bool isSuccess = false;

    void OpenFreeItemPopup(Config::ITEMHELP_TYPE itemType);
    void TouchWatchAds();
    void WatchAds_Finished();

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool ActionAvailable() const override;
    void TouchAction() override { TouchWatchAds(); }
    void OnHidden() override;

  private:
    bool isVideoPending_ = false;
};
