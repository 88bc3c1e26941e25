#pragma once
// The play scene with its reward popups and shop, the advert and store services and the
// desktop's stand-in plugin without a stage (every advert and purchase answers on the next
// frame). The wall clock is pinned, so time stamps and day stamps are exact; taps go through the
// real pointer dispatch at the object's place on its canvas.
#include <string>

#include "../play/PlayFixture.h"
#include "../support/UiTap.h"
#include "layout/AudioManagers.h"
#include "layout/MonetisationServices.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/PurchaserManager.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/android/JavaInterop.h"
#include "platform/android/JavaMessages.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinPopup.h"
#include "services/ItemNotification.h"
#include "ui/SettingPVUIButton.h"

namespace rewardtest {

using Game = Config::GAME_STATE;
using Help = Config::ITEMHELP_TYPE;
using Item = Config::SHOPITEM;
using ADS = AdmobManager::ADS_CALLBACK_STATE;
using IAP = PurchaserManager::IAP_CALLBACK_STATE;

// 2026-01-01 00:00:00 UTC.
constexpr int64_t kPinnedUnix = 1767225600;

// Six uncovered tiles of two kinds on one floor.
inline const char* kSmallLevel = R"({"items": [1, 2],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [1, 0], [2, 0], [3, 0]]}]})";

class Rewards : public playtest::PlayScene {
  protected:
    Rewards() {
        eng::Clock::Pin(kPinnedUnix);
        auto p = std::make_unique<eng::DesktopPlugin>(DesktopPluginSettings(0));
        plugin = p.get();
        eng::JavaInterop::Install(std::move(p));
        eng::ConnectJavaInterop(engine);
        SettingPVUIButton::isClickAvaiable = true;
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        sounds = backend.get();
        eng::Audio::SetBackend(std::move(backend));
        CreateAudioManagers(engine);
        CreateMonetisationServices(engine);  // as the start scene does
    }
    ~Rewards() override {
        eng::Audio::SetBackend(nullptr);
        eng::JavaInterop::Install(nullptr);
        eng::JavaMessages::Clear();
        eng::Clock::Reset();
    }

    // Level 6 of six tiles, played; spins are not due (the level-5 step stays out of the way).
    void Play() {
        StartPlaying(6, kSmallLevel);
        Config::isSound = true;
    }

    // A tap at the object's place on its canvas (the screen is the 1080 x 1920 reference).
    void TapUi(const eng::Component* c) { TapUi(c->gameObject()); }
    void TapUi(const eng::GameObject& go) {
        testsupport::PushTap(engine, go);
        Frames(1);
    }
    // A tap, then the button's click animation (its handlers run when it ends).
    void Press(const eng::Component* c) {
        TapUi(c);
        Seconds(0.3);
    }

    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (ItemNotification* t : engine.FindObjectsOfType<ItemNotification>())
            out.push_back(t->txtContent ? t->txtContent->text.get() : "");
        return out;
    }
    // A stray answer from the Java side (a repeated or late report), delivered next frame.
    void FromJava(const std::string& method, const std::string& arg = "") {
        eng::JavaMessages::Post({"AndroidUtils", method, arg});
        Frames(1);
    }
    // The ad network's mode; asks for a video so that one loads when the mode allows.
    void SetAds(eng::DesktopPlugin::AdsMode mode) {
        plugin->SetAdsMode(mode);
        AdmobManager::instance->isRewardAds_Avaiable();
        Frames(2);
    }
    // A store report sent at once, ahead of the answers the plugin has queued.
    void ReportPurchase(const std::string& product) {
        PurchaserManager::instance->BuySuccess(product);
    }

    RewardPopup& reward() { return *gpm().rewardPopup; }
    SpinPopup& spin() { return *gpm().spinPopup; }
    ChestPopup& chest() { return *gpm().chestPopup; }
    PiggyBankPopup& piggy() { return *gpm().piggyBankPopup; }
    ShopPopup2& shop() { return *gpm().shopPopup; }

    eng::DesktopPlugin* plugin = nullptr;
    eng::RecordingAudioBackend* sounds = nullptr;  // clip names played (sound is on)
};

}  // namespace rewardtest
