#pragma once
// AndroidUtils: the native bridge, the only place where the game talks to the app's Java plugin
// (adverts and store billing). Commands are void calls on the host activity; the plugin answers
// with named calls to this component's scene object ("AndroidUtils"), delivered on the main
// thread. One per run: it lives as long as the advert and purchase facades above it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/android/JavaMessages.h"

namespace eng {
class JavaObject;
}

class AndroidUtils : public eng::Singleton<AndroidUtils>, public eng::JavaMessageReceiver {
  public:
    // The scene object the Java side sends its answers to.
    static constexpr std::string_view kObjectName = "AndroidUtils";

    std::map<std::string, std::string> products;  // store product id -> localised price text
    std::shared_ptr<eng::JavaObject> androidObj;  // the host activity; null without a plugin
    bool interAdLoadFinish = false;
    bool rewardAdIsLoadFinish = false;

    // ---- commands ----
    void queryAllProduct();  // the price query, while `products` is empty
    void InitAd();
    void BuyProduct(const std::string& key);
    void ShowInterstitialAd();  // shows the loaded one, or only asks for a preload
    void PreLoadInterAD();
    void ShowRewardedAd();
    void PreLoadRewardAD();
    void RequestBanner();
    void ShowBanner() {}

    // ---- queries ----
    bool IsLoadInterAd() const { return interAdLoadFinish; }
    bool IsLoadReward() const { return rewardAdIsLoadFinish; }
    // "" when no product list named it.
    std::string GetLocalPrice(const std::string& iapID) const;

    // ---- callbacks from the Java side ----
    void BuySuccess(const std::string& key);
    void BuyFail(const std::string& key);
    void AllProduct(const std::string& message);
    void LoadInterADCb();
    void CloseInterstitialAd();
    void ShowRewardedAdCb(const std::string& code);
    void RewardADLoadFinish();
    void RewardADCb(const std::string& rewardType);

    void OnJavaMessage(std::string_view method, const std::string& arg) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Send(std::string_view method);
    void Send(std::string_view method, std::string_view arg);
};
