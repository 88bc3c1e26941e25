/*
 * Carries commands to the Java plugin and its answers back. Commands go through Send to the host
 * activity fetched in Start; answers enter at OnJavaMessage, which picks the handler by name. The
 * handlers keep the two loaded flags and the price table, which the queries read, and pass results
 * on to the advert and purchase managers when those exist.
 */
#include "monetisation/AndroidUtils.h"

#include <charconv>

#include "monetisation/AdmobManager.h"
#include "monetisation/ProductList.h"
#include "monetisation/PurchaserManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/android/JavaInterop.h"
#include "services/FirebaseManager.h"

void AndroidUtils::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

void AndroidUtils::Start() {
    // The activity must be fetched before the two calls below, because both send commands to it.
    // If a lookup gives nothing, androidObj stays null and Send only logs.
    if (eng::JavaInterop* interop = eng::JavaInterop::Current())
        if (auto activityClass = interop->FindClass(eng::kPlayerActivityClass))
            androidObj = activityClass->GetStaticObject("currentActivity");
    queryAllProduct();
    InitAd();
}

void AndroidUtils::Send(std::string_view method) {
    if (!androidObj) return eng::LogLine("AndroidUtils: no host activity for ", method);
    androidObj->Call(method);
}

void AndroidUtils::Send(std::string_view method, std::string_view arg) {
    if (!androidObj) return eng::LogLine("AndroidUtils: no host activity for ", method);
    androidObj->Call(method, arg);
}

// ---- commands ----

void AndroidUtils::queryAllProduct() {
    // The price query travels as a purchase command with a reserved key in place of a product id.
    // Once the table has entries, no further query is sent.
    if (products.empty()) BuyProduct("queryAll");
}

void AndroidUtils::InitAd() {
    Send("initIronSource");
}

void AndroidUtils::BuyProduct(const std::string& key) {
    Send("BuyProduct", key);
}

void AndroidUtils::ShowInterstitialAd() {
    if (!interAdLoadFinish) return PreLoadInterAD();
    Send("ShowInterAD");
    // The loaded advert counts as used as soon as it is sent. A second call before the next
    // LoadInterADCb therefore only preloads.
    interAdLoadFinish = false;
    if (FirebaseManager::instance) FirebaseManager::instance->LogShowInter(Config::currLevel);
}

void AndroidUtils::PreLoadInterAD() {
    Send("PreLoadInterAD");
}

void AndroidUtils::ShowRewardedAd() {
    // The flag stays set: only the plugin's RewardADCb says the advert is used up.
    Send("ShowRewardedAd");
}

void AndroidUtils::PreLoadRewardAD() {
    Send("PreLoadRewardAD");
}

void AndroidUtils::RequestBanner() {
    Send("RequestBanner");
}

std::string AndroidUtils::GetLocalPrice(const std::string& iapID) const {
    const auto it = products.find(iapID);
    return it == products.end() ? std::string() : it->second;
}

// ---- callbacks ----

void AndroidUtils::BuySuccess(const std::string& key) {
    if (PurchaserManager::instance) PurchaserManager::instance->BuySuccess(key);
}

void AndroidUtils::BuyFail(const std::string& key) {
    if (PurchaserManager::instance) PurchaserManager::instance->BuyFail(key);
}

void AndroidUtils::AllProduct(const std::string& message) {
    ReadProductList(message, products);
    // Raised even if the message added no product; listeners then read the same table again.
    PurchaserManager::InitializeSucceeded.Invoke();
}

void AndroidUtils::LoadInterADCb() {
    interAdLoadFinish = true;
}

void AndroidUtils::CloseInterstitialAd() {
    if (AdmobManager::instance) AdmobManager::instance->HandleOnAdClosed_InterstitialAd();
}

void AndroidUtils::ShowRewardedAdCb(const std::string& code) {
    int result = 0;
    const char* end = code.data() + code.size();
    const auto [ptr, ec] = std::from_chars(code.data(), end, result);
    // The whole text must be one integer. "2" gives 2, while "2x" stops at the x and is refused,
    // as are an empty text, a leading space and a number too large for int.
    if (ec != std::errc() || ptr != end || code.empty()) {
        eng::LogLine("ShowRewardedAdCb: not a result code: ", code);
        return;
    }
    AdmobManager* ads = AdmobManager::instance;
    if (!ads) return;
    switch (result) {
        case 0:
            return ads->HandleUserEarnedReward();
        // Codes 1 and 2 both end in FAIL for the requester; they differ only in which handler is
        // called.
        case 1:
            return ads->HandleRewardedAdFailedToLoad();
        case 2:
            return ads->HandleRewardedAdFailedToShow();
        default:
            return;
    }
}

void AndroidUtils::RewardADLoadFinish() {
    rewardAdIsLoadFinish = true;
}

void AndroidUtils::RewardADCb(const std::string&) {
    // The flag is cleared before the preload is requested, so a load reported during that call is
    // not wiped out afterwards.
    rewardAdIsLoadFinish = false;
    PreLoadRewardAD();
}

// The names must match the plugin's strings exactly, including case. Handlers without a parameter
// drop `arg`, and an unknown name is logged and otherwise ignored.
void AndroidUtils::OnJavaMessage(std::string_view method, const std::string& arg) {
    if (method == "BuySuccess") return BuySuccess(arg);
    if (method == "BuyFail") return BuyFail(arg);
    if (method == "AllProduct") return AllProduct(arg);
    if (method == "LoadInterADCb") return LoadInterADCb();
    if (method == "CloseInterstitialAd") return CloseInterstitialAd();
    if (method == "ShowRewardedAdCb") return ShowRewardedAdCb(arg);
    if (method == "RewardADLoadFinish") return RewardADLoadFinish();
    if (method == "RewardADCb") return RewardADCb(arg);
    eng::LogLine("AndroidUtils: no callback ", method);
}
