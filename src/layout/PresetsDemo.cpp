/*
 * Builds one screen in code: a column of buttons on a canvas, a popup that starts inactive, and a
 * toast display that reports results. Two helpers make the labels and punching buttons, and
 * BuildDemo places the objects before it wires the click listeners, since the listeners capture
 * views and toasts by reference. Opening and closing drive two views, the dim and its panel, while
 * the other buttons end in a toast. The engine gets the builder under the scene's name through the
 * one function visible outside.
 */
#include "layout/PresetsDemo.h"

#include <string>

#include "audio/SoundManager.h"
#include "layout/AudioManagers.h"
#include "layout/MonetisationServices.h"
#include "layout/Presets.h"
#include "layout/Toast.h"
#include "layout/UiParts.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/PurchaserManager.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "services/NotificationPopup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace {

// The text stretches to its parent's rect, so the parent must carry the size: a button's face
// does, and the popup title gets a 700 x 120 node for it.
void AddLabel(eng::Engine& e, eng::GameObject& parent, const char* text, float size) {
    auto& go = e.CreateUIObject("txt", &parent.transform());
    go.rectTransform()->StretchToParent();
    auto& t = go.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.outlineColor = eng::Color::Rgb(60, 40, 20, 200);
    t.outlineWidth = 3;
}

// Returns the button so that the caller can add its own click listener. The punch goes on here,
// while building, because the preset helpers must run before the objects wake.
PVUIButton& AddButton(eng::Engine& e, eng::GameObject& parent, const char* name, const char* label,
                      eng::Vec2 at) {
    auto& go = e.CreateUIObject(name, &parent.transform());
    go.rectTransform()->SetAnchoredPosition(at);
    AddSlicedImage(go, "button_green", {420, 150});
    go.AddComponent<eng::Button>();
    auto& b = go.AddComponent<PVUIButton>();
    UIPresets::UsePunch(b);
    AddLabel(e, go, label, 60);
    return b;
}

void BuildDemo(eng::Engine& e) {
    CreateAudioManagers(e);
    CreateMonetisationServices(e);
    auto& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.rectTransform()->StretchToParent();

    auto& bg = e.CreateUIObject("bg", &canvas.transform());
    bg.rectTransform()->StretchToParent();
    auto& bgImage = bg.AddComponent<eng::Image>();
    bgImage.sprite = eng::Resources::LoadSprite("Sprite/ui/bg_menu");
    bgImage.raycastTarget = false;

    // Steps of 250 leave 100 units between faces 150 tall: this one spans 125 to 275 and the next
    // -125 to 25.
    PVUIButton& btnOpen = AddButton(e, canvas, "btnOpen", "Open", {0, 200});
    PVUIButton& btnToast = AddButton(e, canvas, "btnToast", "Toast", {0, -50});
    // The plugin's adverts and purchase dialog, asked for as every screen asks.
    PVUIButton& btnVideo = AddButton(e, canvas, "btnVideo", "Video", {0, -300});
    PVUIButton& btnAdvert = AddButton(e, canvas, "btnAdvert", "Advert", {0, -550});
    PVUIButton& btnBuy = AddButton(e, canvas, "btnBuy", "Buy", {0, -800});

    // The popup: a dim that fades, a panel that pops.
    auto& popup = e.CreateUIObject("DemoPopup", &canvas.transform());
    popup.rectTransform()->StretchToParent();
    auto& dim = popup.AddComponent<eng::Image>();
    dim.sprite = eng::Resources::LoadSprite("Sprite/ui/dim");
    dim.color = eng::Color::Rgb(0, 0, 0, 150);
    auto& popupView = popup.AddComponent<PVUIView>();
    // The dim and the panel are separate views, so the dim only fades while the panel also scales;
    // a scale on this root would shrink the dim too.
    UIPresets::UseBehaviors(popupView, UIPresets::FadeIn(), UIPresets::FadeOut());

    auto& panel = e.CreateUIObject("panel", &popup.transform());
    AddSlicedImage(panel, "panel", {800, 700});
    panel.AddComponent<eng::CanvasGroup>();
    auto& panelView = panel.AddComponent<PVUIView>();
    UIPresets::UsePopupBehaviors(panelView);
    auto& title = e.CreateUIObject("title", &panel.transform());
    title.rectTransform()->sizeDelta = {700, 120};
    title.rectTransform()->SetAnchoredPosition({0, 220});
    AddLabel(e, title, "Hello!", 80);
    PVUIButton& btnClose = AddButton(e, panel, "btnClose", "Close", {0, -200});
    popup.SetActive(false);

    NotificationPopup& toasts = CreateNotificationPopup(e, &canvas.transform());

    // The captured references name components, not BuildDemo's locals, so they stay good after it
    // returns.
    btnOpen.OnPointerClickCallBack_Completed.AddListener([&popupView, &panelView] {
        if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
        popupView.ShowView();
        panelView.ShowView();
    });
    btnClose.OnPointerClickCallBack_Completed.AddListener([&panelView, &popupView] {
        // Both hide presets last 0.2 s, so panel and dim finish together.
        panelView.HideView();
        popupView.HideView();
    });
    btnToast.OnPointerClickCallBack_Completed.AddListener(
        [&toasts] { toasts.AddNotification("Buy Success!"); });
    using ADS = AdmobManager::ADS_CALLBACK_STATE;
    btnVideo.OnPointerClickCallBack_Completed.AddListener([&toasts] {
        AdmobManager& ads = *AdmobManager::instance;
        if (!ads.isRewardAds_Avaiable()) return toasts.AddNotification("No Video Available!");
        ads.ShowRewardAd_CallBack(
            [&toasts](ADS s) {
                // Every state other than SUCCESS counts as a failed claim.
                toasts.AddNotification(s == ADS::SUCCESS ? "Reward!" : "Claim Reward Fail!");
            },
            "demo", 0);
    });
    btnAdvert.OnPointerClickCallBack_Completed.AddListener([&toasts] {
        AdmobManager& ads = *AdmobManager::instance;
        if (!ads.isInterstititalAds_Avaiable()) return toasts.AddNotification("No Advert Now!");
        // The state is ignored: the toast is the same however the advert ended.
        ads.ShowInterstitialAd_CallBack(
            [&toasts](ADS) { toasts.AddNotification("Advert Closed!"); });
    });
    btnBuy.OnPointerClickCallBack_Completed.AddListener([&toasts] {
        PurchaserManager::instance->BuyConsumable(
            Config::IAP_ID::qv_1000_coins,
            [&toasts](const std::string&, PurchaserManager::IAP_CALLBACK_STATE s) {
                toasts.AddNotification(s == PurchaserManager::IAP_CALLBACK_STATE::SUCCESS
                                           ? "Buy Success!"
                                           : "Buy Fail!");
            });
    });
}

}  // namespace

void RegisterPresetsDemoScene(eng::Engine& engine) {
    // Hands over the function uncalled, for the engine to run.
    engine.RegisterScene(kPresetsDemoScene, BuildDemo);
}
