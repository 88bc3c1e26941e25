#include "layout/PlayScene.h"

#include "layout/BackgroundCover.h"
#include "layout/FeedbackLayout.h"
#include "layout/LevelObject.h"
#include "layout/MenuPopups.h"
#include "layout/PlayHud.h"
#include "layout/PlayPopups.h"
#include "layout/RewardLayouts.h"
#include "layout/ShellParts.h"
#include "layout/ShopLayout.h"
#include "layout/Toast.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "services/NotificationPopup.h"
#include "services/RatePopup.h"
#include "ui/PVCanvasScaler.h"
#include "ui/PVUIButton.h"
#include "ui/StackedPopup.h"

void BuildPlayScene(eng::Engine& e) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& cameraObject = e.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.orthographicSize = kPlayAreaHeight / 2;

    eng::GameObject& background = e.CreateObject("bgPlay");
    background.transform().SetLocalPosition({0, 0, 900});
    auto& bg = background.AddComponent<eng::SpriteRenderer>();
    bg.sprite = eng::Resources::LoadSprite("Sprite/ui/bg_play");
    bg.size = {kPlayAreaHeight * 9 / 16, kPlayAreaHeight};
    bg.sortingOrder = -100;
    background.AddComponent<BackgroundCover>();  // no edge shows on any screen shape

    eng::GameObject& controller = e.CreateObject("GamePlayManager");
    auto& gpm = controller.AddComponent<GamePlayManager>();
    gpm.levelLoader = [](eng::Engine& engine, int level, LevelLoad& refusal) {
        return BuildLevelObject(engine, level, &refusal);
    };

    BuildPlayHud(e, gpm);
    if (gpm.btnWatchVideo)
        if (eng::Transform* icon = gpm.btnWatchVideo->transform().Find("icon"))
            AddSpinButtonCountdown(e, *gpm.btnWatchVideo, icon->gameObject());
    gpm.spinPopup = &BuildSpinPopup(e);
    gpm.piggyBankPopup = &BuildPiggyBankPopup(e);
    gpm.shopPopup = &BuildShopPopup(e);
    gpm.chestPopup = &BuildChestPopup(e);
    gpm.rewardPopup = &BuildRewardPopup(e);
    BuildPlayPopups(e, gpm);
    // The rating popup opens over the pause popup, which stays open under it.
    eng::GameObject& rateCanvas = BuildShellCanvas(e, "RateCanvas", 100);
    gpm.ratePopup = &BuildRatePopup(e, rateCanvas);
    // The canvas is the rating's own: raised with it above the popup it opens over.
    if (auto* stacked = gpm.ratePopup->GetComponent<StackedPopup>())
        stacked->canvas = rateCanvas.GetComponent<eng::Canvas>();

    BuildMatchFeedback(e);

    // Toasts above every popup, unless a long-lived toast canvas came with the services.
    if (!NotificationPopup::instance) CreateToastCanvas(e);
}
