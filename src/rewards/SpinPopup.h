#pragma once
// The spin wheel of the play screen: eight prize slots dealt at random on every opening, one
// free spin every 24 hours by watching a rewarded video, any number of spins for SPIN_PRICE
// coins. The wheel turns for 5 s, ticking at every 45-degree sector, comes to rest exactly on
// the slot drawn by the weights and hands that slot's prize to the reward popup (with the
// collect-double offer).
//
// SpinItem: one prize shown in a slot. SpinButtonManager: the play screen's spin button, with a
// countdown to the next free spin, wiggling once it is available.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/Tween.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardRequests.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class PVUIButton;
class CountDownTimeGroup;

class SpinItem : public eng::Component {
  public:
    eng::Text* txtCountItem = nullptr;
    ConfigItemShopData configItemShopData;

    void InitSpinItem(const ConfigItemShopData& _configItemShopData);
};

class SpinPopup : public eng::Singleton<SpinPopup, eng::Claim::Created> {
  public:
    // What the free spin's button says when tapped after its video did not play.
    static constexpr const char* NO_VIDEO_REASON =
        "No video right now \u2014 open the wheel again to retry";

    PVUIButton* btnClose = nullptr;
    PVUIButton* btnWatchAds = nullptr;  // the free spin, by video
    PVUIButton* btnCoin = nullptr;      // a spin for SPIN_PRICE coins
    eng::GameObject* popup = nullptr;
    eng::GameObject* lockGroup = nullptr;
    eng::GameObject* spinObj = nullptr;         // the wheel; angles in degrees, counter-clockwise
    std::vector<ConfigItemShopData> listDatas;  // at least eight prizes
    std::vector<float> listPercents;            // the eight slot weights
    std::vector<ConfigItemShopData> listSpinDatas;  // this opening's prizes in slot order
    std::string spinItem_Coin_Prefab, spinItem_Undo_Prefab, spinItem_Suggest_Prefab,
        spinItem_Shuffle_Prefab;
    // Slot anchors on the wheel; slot k shows at the pointer when the wheel rests at 45 k.
    std::vector<eng::GameObject*> listItemsPos;
    int32_t rotateSoundIndex = 0;
    int32_t indexResult = 0;
    bool isSpin = false;

    void OpenSpinPopup();
    void TouchSpinCoin();
    void TouchWatchAds();
    void TouchClose();
    void HidePopup_Finished();
    // One spin; both spin buttons call it once paid.
    void WatchAds_Finished();
    bool IsOpen() const;

    // The slot a draw of RandomPercentage lands on: the eighth weight (8) and the fall-through
    // (0) are slot 0.
    static int SlotOfDraw(int draw) { return draw == 8 ? 0 : draw; }
    // The turn from a start angle in [0, 360) to rest at 45 * slot: always clockwise, by at
    // least 1125 and less than 1800 degrees.
    static float TurnBy(int slot, float start) {
        return 45.0f * static_cast<float>(slot) - start - 1440.0f;
    }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Wire();
    void InitViews();
    void InitListItems();
    eng::Co InitView_ShowView(double openedAt);
    void Spin_Finished();
    float WheelAngle() const;  // in [0, 360)

    bool wired_ = false;
    bool videoMissed_ = false;  // this opening's video did not play to the end
    AnswerTicket video_;
    eng::Tween turn_;
};

class SpinButtonManager : public eng::Component {
  public:
    PVUIButton* buttonSpin = nullptr;
    eng::Image* icon = nullptr;
    CountDownTimeGroup* countDownTimeGroup = nullptr;
    eng::Tween sequence_SpinButton;

    void ShowSpinButton();
    void ShowSpinButtonAvaiable();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::ListenerId spinListener_ = 0;
};
