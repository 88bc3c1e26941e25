/*
 * Decides when an interstitial may run, passes show and preload requests to the native bridge, and
 * routes the bridge's reports to the stored requester, one for interstitials and one for rewarded
 * videos. Update supplies two answers that no report brings: failure for a video that was not
 * loaded, and closing for an interstitial that stayed silent too long. Each is armed by a field
 * that is -1 while idle. Time stamps written when adverts end hold back the next interstitial.
 */
#include "monetisation/AdmobManager.h"

#include "monetisation/AndroidUtils.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/Config.h"
#include "services/FirebaseManager.h"

namespace {
// Called through a copy: the callback may store the next request's callback in the same field.
void Notify(const AdmobManager::AdsCallback& stored, AdmobManager::ADS_CALLBACK_STATE state) {
    // The copy keeps the running function alive while the field is overwritten; an empty callback
    // is skipped, since calling it would throw.
    if (auto callback = stored) callback(state);
}
}  // namespace

void AdmobManager::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    // The listener stays with the engine, so it holds a handle and looks the manager up on each
    // scene load; a captured pointer would dangle once the object is gone. Pending answers are
    // dropped together with their requesters.
    engine().onSceneLoaded.push_back([self = gameObject().handle()](eng::Engine& e) {
        eng::GameObject* go = e.Resolve(self);
        AdmobManager* ads = go ? go->GetComponent<AdmobManager>() : nullptr;
        if (!ads) return;
        ads->InterstitialAd_CallBack = [](ADS_CALLBACK_STATE) {};
        ads->RewardAd_CallBack = [](ADS_CALLBACK_STATE) {};
        ads->noVideoFrame_ = -1;
        ads->interstitialDeadline_ = -1;
    });
}

void AdmobManager::Update() {
    // The answer to a video that was not loaded comes one frame after the request, never in the
    // frame of the request itself (the screen may still be setting up its wait).
    if (noVideoFrame_ >= 0 && engine().time.frameCount > noVideoFrame_) {
        // Cleared before the answer goes out: the callback may ask for another video, and the
        // frame stored by that request must survive.
        noVideoFrame_ = -1;
        HandleRewardedAdFailedToLoad();
    }
    if (interstitialDeadline_ >= 0 && engine().time.realtimeSinceStartup >= interstitialDeadline_)
        InterstitialTimedOut();
}

bool AdmobManager::isInterstititalAds_Avaiable() {
    if (Config::GetRemoveAd()) return false;
    const int64_t now = Config::GetTimeStamp();
    // The limit itself still refuses: with a reward stamped at 1000, an interstitial is refused at
    // 1030 and passes this check at 1031.
    if (now - timeLastShowReward <= TIME_SHOWREWARD_NOT_SHOWINTERTITIAL) {
        eng::LogLine("NOT Show    InterstitialAd");
        return false;
    }
    eng::LogLine(
        "isInterstititalAds_AvaiableisInterstititalAds_AvaiableisInterstititalAds_Avaiable");
    eng::LogLine(now);
    eng::LogLine(timeLastShowIntertitial);
    eng::LogLine(now - timeLastShowIntertitial);
    if (now - timeLastShowIntertitial <= TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL) {
        eng::LogLine("NOT Show AAAAAAAAAAAAAAAAAA  InterstitialAd");
        return false;
    }
    AndroidUtils* bridge = AndroidUtils::instance;
    if (bridge && bridge->IsLoadInterAd()) return true;
    // The preload is asked for only after the spacing checks have passed, and this call still
    // answers false; a later one can succeed once the bridge reports the advert loaded.
    if (bridge) bridge->PreLoadInterAD();
    return false;
}

void AdmobManager::ShowInterstitialAd_CallBack(AdsCallback _interstitialAd_CallBack) {
    InterstitialAd_CallBack = std::move(_interstitialAd_CallBack);
    ShowInterstitialAd();
}

void AdmobManager::ShowInterstitialAd() {
    AndroidUtils* bridge = AndroidUtils::instance;
    if (!bridge) return;
    // Read before the bridge call, which clears the loaded flag. Asked afterwards it would be
    // false, and no deadline would be set for the advert on show.
    const bool shown = bridge->IsLoadInterAd();  // otherwise only a preload is asked for
    bridge->ShowInterstitialAd();
    if (shown)
        interstitialDeadline_ = engine().time.realtimeSinceStartup + INTERSTITIAL_CLOSE_TIMEOUT;
}

void AdmobManager::HandleOnAdClosed_InterstitialAd() {
    interstitialDeadline_ = -1;
    // Stamped before the requester runs, so a screen that asks for another interstitial from its
    // callback already meets the new spacing.
    timeLastShowIntertitial = Config::GetTimeStamp();
    eng::LogLine("HandleOnAdClosed_InterstitialAd event received");
    Notify(InterstitialAd_CallBack, ADS_CALLBACK_STATE::SUCCESS);
}

void AdmobManager::InterstitialTimedOut() {
    interstitialDeadline_ = -1;
    timeLastShowIntertitial = Config::GetTimeStamp();
    eng::ReportLine("AdmobManager: the interstitial did not report closed within ",
                    INTERSTITIAL_CLOSE_TIMEOUT, " s; going on as if it had closed");
    // Taken out first: the close reported late reaches no one.
    AdsCallback requester = std::move(InterstitialAd_CallBack);
    // The do-nothing callback is put in before the requester is called, so a new request made from
    // inside it is stored and not overwritten.
    InterstitialAd_CallBack = [](ADS_CALLBACK_STATE) {};
    if (requester) requester(ADS_CALLBACK_STATE::SUCCESS);
}

bool AdmobManager::isRewardAds_Avaiable() {
    AndroidUtils* bridge = AndroidUtils::instance;
    if (bridge && bridge->IsLoadReward()) return true;
    if (bridge) bridge->PreLoadRewardAD();
    return false;
}

void AdmobManager::ShowRewardAd_CallBack(AdsCallback _rewardAd_CallBack, const std::string&, int) {
    RewardAd_CallBack = std::move(_rewardAd_CallBack);
    ShowRewardedAd();
}

void AdmobManager::ShowRewardedAd() {
    eng::LogLine("ShowRewardedAdShowRewardedAdShowRewardedAd");
    AndroidUtils* bridge = AndroidUtils::instance;
    if (bridge && bridge->IsLoadReward()) return bridge->ShowRewardedAd();
    if (bridge) bridge->PreLoadRewardAD();
    // Arms the delayed FAIL in Update, also when there is no bridge at all. A request in frame 500
    // is answered at frame 501 or later.
    noVideoFrame_ = engine().time.frameCount;
}

void AdmobManager::HandleUserEarnedReward() {
    timeLastShowReward = Config::GetTimeStamp();
    Notify(RewardAd_CallBack, ADS_CALLBACK_STATE::SUCCESS);
    if (FirebaseManager::instance) FirebaseManager::instance->LogRewarded();
}

void AdmobManager::HandleRewardedAdFailedToLoad() {
    Notify(RewardAd_CallBack, ADS_CALLBACK_STATE::FAIL);
}

void AdmobManager::HandleRewardedAdFailedToShow() {
    Notify(RewardAd_CallBack, ADS_CALLBACK_STATE::FAIL);
}

void AdmobManager::Request_Banner() {
    if (Config::GetRemoveAd()) return;
    if (AndroidUtils::instance) AndroidUtils::instance->RequestBanner();
}
