#pragma once
// AdmobManager: the one facade through which every screen asks for adverts. It decides whether an
// interstitial may be shown now (no remove-ads purchase, spacing after the last interstitial and
// after the last paid-out rewarded advert, one loaded), starts rewarded adverts and hands their
// outcome to the screen that asked, and requests the banner. The native bridge (AndroidUtils)
// shows the adverts and reports back here. One per run; it survives every scene change.
//
// A rewarded advert asked for while none is loaded asks for a preload and answers FAIL on the
// next frame, so no screen waits for a callback that no one would send. An interstitial shown
// that is not reported closed within INTERSTITIAL_CLOSE_TIMEOUT seconds of real time is taken as
// closed (logged), so a screen that leaves only when it closes is never stuck; its late report
// then changes nothing for that screen. A scene change forgets the stored requesters (they
// belonged to the screens it destroyed): a late answer then goes to the do-nothing callback.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Singleton.h"

class AdmobManager : public eng::Singleton<AdmobManager> {
  public:
    enum class ADS_CALLBACK_STATE : int32_t { SUCCESS = 0, FAIL = 1 };
    using AdsCallback = std::function<void(ADS_CALLBACK_STATE)>;

    // Seconds that must be exceeded since the last interstitial closed / the last paid-out
    // rewarded advert before the next interstitial.
    static constexpr int64_t TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL = 45;
    static constexpr int64_t TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 30;
    // Seconds of real time after which an interstitial that never reported closed counts as
    // closed.
    static constexpr double INTERSTITIAL_CLOSE_TIMEOUT = 60.0;

    // Time stamps (Config::GetTimeStamp); in memory only, so the first adverts of a run pass.
    int64_t timeLastShowIntertitial = 0;
    int64_t timeLastShowReward = 0;
    // The requesters of the current adverts; they stay stored after being called, until the
    // next request or the next scene change.
    AdsCallback InterstitialAd_CallBack = [](ADS_CALLBACK_STATE) {};
    AdsCallback RewardAd_CallBack = [](ADS_CALLBACK_STATE) {};

    // ---- interstitial ----
    // Asks the bridge for a preload when only the loaded advert is missing.
    bool isInterstititalAds_Avaiable();
    void ShowInterstitialAd_CallBack(AdsCallback _interstitialAd_CallBack);
    // Shows the loaded interstitial, or only asks for a preload (then no callback follows).
    void ShowInterstitialAd();
    void HandleOnAdClosed_InterstitialAd();

    // ---- rewarded ----
    // True when one is loaded; otherwise asks for a preload. Remove-ads does not matter here.
    bool isRewardAds_Avaiable();
    // `where` and `level` describe the request for the callers' own analytics.
    void ShowRewardAd_CallBack(AdsCallback _rewardAd_CallBack, const std::string& where, int level);
    void ShowRewardedAd();
    void HandleUserEarnedReward();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdFailedToShow();

    // ---- banner ----
    void Request_Banner();  // unless adverts are removed
    // The banner, once requested, is the plugin's business.
    void ShowBannerAd() {}
    void HideBannerAd() {}
    void DestroyBanner() {}

  protected:
    void Awake() override;
    void Update() override;

  private:
    // The interstitial on show never reported closed: its requester goes on, once.
    void InterstitialTimedOut();

    int64_t noVideoFrame_ = -1;  // frame of a video request that found none loaded; -1: none
    // Real time by which the interstitial on show must report closed; negative: none on show.
    double interstitialDeadline_ = -1;
};
