#pragma once
// RewardItem: one reward on the reward popup and the star chest: its amount as "+N" on a view
// that pops in when the popup shows its rewards.
#include "platform/GameObject.h"
#include "progress/Config.h"

namespace eng {
class Text;
}
class PVUIView;

class RewardItem : public eng::Component {
  public:
    eng::Text* txtCountItem = nullptr;
    ConfigItemShopData configItemShopData;
    PVUIView* view = nullptr;

    // Stores the record, writes its amount and hides the view until ShowView.
    void InitSpinItem(const ConfigItemShopData& _configItemShopData);
    void ShowView();
};
