/*
 * Puts the advert service behind calls that work without it too: then no reward is ready, a reward
 * answers false and an interstitial goes straight on. Each callback passes through Once before it
 * reaches the service.
 */
#include "play/Adverts.h"

#include <memory>

#include "monetisation/AdmobManager.h"
#include "platform/Engine.h"

namespace adverts {
namespace {

// Wraps `fn` so that it runs at most once, and only while `owner`'s object exists.
template <class... Args>
std::function<void(Args...)> Once(eng::Component& owner, std::function<void(Args...)> fn) {
    eng::Engine* engine = &owner.engine();
    // The handle is kept instead of the owner, which may be gone when the answer comes; Resolve
    // then finds nothing.
    const eng::ObjectHandle handle = owner.gameObject().handle();
    // Shared, because copying the wrapper would otherwise give each copy its own flag and let `fn`
    // run once per copy.
    auto spent = std::make_shared<bool>(false);
    return [engine, handle, spent, fn = std::move(fn)](Args... args) {
        if (*spent || !engine->Resolve(handle)) return;
        *spent = true;
        fn(args...);
    };
}

}  // namespace

bool RewardReady() {
    return AdmobManager::instance && AdmobManager::instance->isRewardAds_Avaiable();
}

void ShowReward(eng::Component& owner, std::function<void(bool)> done) {
    auto once = Once(owner, std::move(done));
    if (!AdmobManager::instance) return once(false);
    AdmobManager::instance->ShowRewardAd_CallBack(
        [once](AdmobManager::ADS_CALLBACK_STATE state) {
            once(state == AdmobManager::ADS_CALLBACK_STATE::SUCCESS);
        },
        "", 0);
}

void InterstitialThen(eng::Component& owner, std::function<void()> next) {
    auto once = Once(owner, std::move(next));
    AdmobManager* ads = AdmobManager::instance;
    if (!ads || !ads->isInterstititalAds_Avaiable()) return once();
    // Whatever the interstitial reports, the screen goes on.
    ads->ShowInterstitialAd_CallBack([once](AdmobManager::ADS_CALLBACK_STATE) { once(); });
}

}  // namespace adverts
