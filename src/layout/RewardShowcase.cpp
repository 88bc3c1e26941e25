/*
 * Registers one scene for each reward screen, and each scene is put together by BuildShowcase. It
 * creates the store services, a camera, a canvas with the background picture, the requested popup
 * and the toast canvas. The call that opens the popup is stored as a closure in a ShowcaseOpener
 * on the canvas, whose coroutine runs it after a short wait. The reward popup is built in every
 * scene, whichever popup was asked for.
 */
#include "layout/RewardShowcase.h"

#include <functional>
#include <string>

#include "layout/MonetisationServices.h"
#include "layout/RewardLayouts.h"
#include "layout/ShopLayout.h"
#include "layout/Toast.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinPopup.h"
#include "rewards/StartPackPopup.h"
#include "ui/PVCanvasScaler.h"

namespace {

// Opens its popup a moment after the scene starts, once the store has sent its prices.
class ShowcaseOpener : public eng::Component {
  public:
    std::function<void()> open;

  protected:
    void Start() override { StartCoroutine(OpenLater()); }

  private:
    eng::Co OpenLater() {
        co_await eng::WaitForSeconds(0.3f);
        // The closure is filled in after the component is added, and calling an empty
        // std::function would throw.
        if (open) open();
    }
};

void BuildShowcase(eng::Engine& e, const std::string& popup) {
    CreateMonetisationServices(e);
    eng::Engine::BuildScope scope(e);
    eng::GameObject& cameraObject = e.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<eng::Camera>();
    eng::GameObject& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<PVCanvasScaler>();
    eng::GameObject& bg = e.CreateUIObject("bg", &canvas.transform());
    bg.rectTransform()->StretchToParent();
    auto& image = bg.AddComponent<eng::Image>();
    image.sprite = eng::Resources::LoadSprite("Sprite/ui/bg_play");
    image.raycastTarget = false;

    // Every popup can hand its prizes to the reward popup.
    RewardPopup& reward = BuildRewardPopup(e);
    auto& opener = canvas.AddComponent<ShowcaseOpener>();
    // These names must match the list in RegisterRewardShowcaseScenes; a name with no branch here
    // falls through to the reward popup.
    if (popup == "SpinPopup") {
        SpinPopup& p = BuildSpinPopup(e);
        // p is itself a reference, so the capture refers to the popup and stays usable after this
        // function returns.
        opener.open = [&p] { p.OpenSpinPopup(); };
    } else if (popup == "ChestPopup") {
        ChestPopup& p = BuildChestPopup(e);
        opener.open = [&p] { p.OpenChestPopup(true); };
    } else if (popup == "PiggyBankPopup") {
        PiggyBankPopup& p = BuildPiggyBankPopup(e);
        opener.open = [&p] {
            // A balance below the minimum is raised to 250 above it before the popup opens; a
            // higher one is left as it is.
            if (Config::currPiggyBankCoin < Config::PIGGYBANK_COIN_MIN)
                Config::SetPiggyBank(Config::PIGGYBANK_COIN_MIN + 250);
            p.OpenPiggyBank();
        };
    } else if (popup == "ShopPopup2") {
        ShopPopup2& p = BuildShopPopup(e);
        opener.open = [&p] { p.OpenPopup(); };
    } else if (popup == "StartPackPopup") {
        StartPackPopup& p = BuildStartPackPopup(e);
        opener.open = [&p] { p.ShowStartPack(); };
    } else {
        opener.open = [&reward] {
            reward.OpenRewardPopup({{Config::SHOPITEM::COIN, 120, 0},
                                    {Config::SHOPITEM::SUGGEST, 2, 0},
                                    {Config::SHOPITEM::SHUFFLE, 1, 0}},
                                   true);
        };
    }
    CreateToastCanvas(e);  // above every popup
}

}  // namespace

void RegisterRewardShowcaseScenes(eng::Engine& engine) {
    for (const char* popup : {"RewardPopup", "SpinPopup", "ChestPopup", "PiggyBankPopup",
                              "ShopPopup2", "StartPackPopup"}) {
        const std::string name = std::string(kShowcasePrefix) + popup;
        // Names already registered are skipped, so a second call adds nothing. The scene's lambda
        // keeps its own copy of the popup name for when it runs later.
        if (!engine.HasScene(name))
            engine.RegisterScene(name,
                                 [p = std::string(popup)](eng::Engine& e) { BuildShowcase(e, p); });
    }
}
