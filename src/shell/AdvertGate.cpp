/*
 * Passes next to the advert manager when an interstitial is available and otherwise calls it
 * directly, skipping an empty function there.
 */
#include "shell/AdvertGate.h"

#include "monetisation/AdmobManager.h"

void ShowInterstitialThen(std::function<void()> next) {
    AdmobManager* ads = AdmobManager::instance;
    if (ads && ads->isInterstititalAds_Avaiable()) {
        ads->ShowInterstitialAd_CallBack(
            [next = std::move(next)](AdmobManager::ADS_CALLBACK_STATE) { next(); });
        return;
    }
    if (next) next();
}
