#pragma once
// The main menu: its buttons appear one after another when the menu opens (the logo then bobs),
// "Play" starts the current level, the level button opens the level list, the gear the settings
// (and through them the rating popup: the menu opens it when the settings ask for it). From
// level 2 on the starter pack offer opens by itself on every visit. Ten taps on the hidden party
// button (in this layout it shares the logo's object) open every level of the list until the
// game ends.
//
// The shop, the starter pack, the spin wheel, the piggy bank, the reward popup and the star chest
// are built into the menu scene by its layout, as on the play screen; they reach the menu as
// their PopupHost (registered while it is active). The chest button shows the stars collected
// toward the chest and pulses, once the buttons are in, while the chest is full.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "progress/Config.h"
#include "ui/PopupHost.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class PVUIButton;
class Menu_CoinGroup;
class ShopPopup2;
class StartPackPopup;
class RewardPopup;
class ChestPopup;
class StarChestButton;
class SpinPopup;
class PiggyBankPopup;
class SettingPopup;
class RatePopup;
class LevelPopup;
class RowLayout;

class MenuManager : public eng::Singleton<MenuManager>, public PopupHost {
  public:
    PVUIButton* btnSetting = nullptr;
    PVUIButton* btnGift = nullptr;
    PVUIButton* btnShop = nullptr;
    PVUIButton* btnPlay = nullptr;
    PVUIButton* btnParty = nullptr;
    PVUIButton* btnLevel = nullptr;
    eng::Text* txtLevel = nullptr;
    Menu_CoinGroup* coinGroup = nullptr;
    PVUIButton* btnRemoveAd = nullptr;
    PVUIButton* btnChest = nullptr;
    eng::Image* logo = nullptr;
    eng::GameObject* lockGroup = nullptr;
    int32_t countHack = 0;
    // The spin wheel (shown with the shop) and the piggy bank with its counter (shown with the
    // offers, in their column).
    PVUIButton* btnSpin = nullptr;
    PVUIButton* btnPiggyBank = nullptr;
    // The left column (the offers and the piggy bank): it closes up when an offer goes.
    RowLayout* leftColumn = nullptr;

    SettingPopup* settingPopup = nullptr;
    RatePopup* ratePopup = nullptr;
    LevelPopup* levelPopup = nullptr;
    ShopPopup2* shopPopup = nullptr;
    StartPackPopup* startPackPopup = nullptr;
    RewardPopup* rewardPopup = nullptr;
    ChestPopup* chestPopup = nullptr;
    SpinPopup* spinPopup = nullptr;
    PiggyBankPopup* piggyBankPopup = nullptr;
    StarChestButton* starChest = nullptr;  // on btnChest

    static constexpr int kHackTaps = 10;

    void TouchSetting();
    void OpenSettingPopup();
    void TouchGift();
    void TouchShop();
    void OpenShopCoin();
    void TouchPlay();
    void TouchLevel();
    void OpenPopupLevel();
    void TouchParty();
    void TouchSpin();
    void TouchPiggyBank();
    void HideView();
    void SelectLevel(int _levelSelect);
    void OpenRatePopup();
    void OpenRewardPopup(const std::vector<ConfigItemShopData>& _listDatas,
                         bool _isShowCollectx2) override;
    void OpenShopPopup() override { OpenShopCoin(); }
    void OpenChestPopup(bool isFullStar) override;
    // The menu has no game state to resume and shows no booster counts.
    void SetRewardPpopup_Finished() override {}
    void CloseShopSucces() override {}
    void CloseChestPopup() override {}
    void SetUpdate_CountItem() override {}
    void SetBuyStarterPackSuccess();
    void TouchResetScene();

    void InitViews();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void InitViews_ShowView();
    eng::ListenerId rateRequested_ = 0;
};
