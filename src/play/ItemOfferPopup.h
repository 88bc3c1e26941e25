#pragma once
// The shape shared by the booster popups (BuyItemPopup, FreeItemPopup): a panel offering one unit
// of a booster, its picture and count, an action button and a close button. Opening reveals the
// panel, then the action, then the close; closing hides the panel and, when the hide has ended,
// hands play back to the play screen.
#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "progress/Config.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PVUIButton;

class ItemOfferPopup : public eng::Component {
  public:
    // Set by the layout.
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnWatchAds = nullptr;  // the action: buy for coins, or watch a video
    eng::GameObject* popup = nullptr;   // carries the panel's PVUIView
    eng::GameObject* lockGroup = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* txtCount = nullptr;
    eng::SpritePtr sprite_Undo, sprite_Suggest, sprite_Shuffle;

    ConfigItemShopData configItemShop;

    void ShowRewardItem();
    void TouchClose();
    void HidePopup_Finished();

  protected:
    void Start() override;
    // Opens the popup offering one unit of the booster at this price.
    void Open(Config::ITEMHELP_TYPE itemType, int price);
    // Whether the action button takes taps when the popup opens.
    virtual bool ActionAvailable() const = 0;
    virtual void TouchAction() = 0;
    // Runs when the panel has hidden, before play goes on.
    virtual void OnHidden() {}

  private:
    void InitViews();
    eng::Co InitView_ShowView();
    bool isClosing_ = false;
};
