#include "layout/MenuScene.h"

#include <string>

#include "layout/LevelList.h"
#include "layout/MenuPopups.h"
#include "layout/Presets.h"
#include "layout/RewardLayouts.h"
#include "layout/ShellParts.h"
#include "layout/ShopLayout.h"
#include "layout/Toast.h"
#include "layout/UiParts.h"
#include "monetisation/ShopItems.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "progress/CoinGroup.h"
#include "services/NotificationPopup.h"
#include "shell/MenuManager.h"
#include "shell/Menu_CoinGroup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/RowLayout.h"

using namespace ui_parts;
using eng::Vec2;

namespace {

constexpr float kSide = 110, kSideButton = 150;
// The side buttons' rows: the first one's centre from the top, and the step between rows.
constexpr float kSideTop = 290, kSideStep = 220;
constexpr float kSideButtonHeight = kSideButton * 1.07f;  // as RoundButton makes it

// A round side button with its caption under it.
PVUIButton& SideButton(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                       Vec2 anchor, Vec2 at, const char* face, const char* icon,
                       const char* caption) {
    PVUIButton& b = RoundButton(e, name, parent, anchor, at, face, icon, kSideButton);
    eng::Text& t = Label(e, "txtCaption", b.gameObject(), caption, 40, {0, -88}, {220, 56});
    t.outlineWidth = 4;
    return b;
}

// A button of the right column, in row `row` from the top.
PVUIButton& RightButton(eng::Engine& e, eng::GameObject& parent, const std::string& name, int row,
                        const char* face, const char* icon, const char* caption) {
    return SideButton(e, parent, name, {1, 1}, {-kSide, -kSideTop - row * kSideStep}, face, icon,
                      caption);
}

// The left column holds the offers, which go once bought: it lines up the buttons still in it
// from the top, so a bought offer leaves no gap.
RowLayout& BuildLeftColumn(eng::Engine& e, eng::GameObject& parent) {
    eng::GameObject& go = Node(e, "leftColumn", parent, {0, 1}, {}, {kSideButton, 0});
    go.rectTransform()->pivot = {0.5f, 1};
    go.rectTransform()->SetAnchoredPosition({kSide, -kSideTop + kSideButtonHeight / 2});
    auto& column = go.AddComponent<RowLayout>();
    column.vertical = true;
    column.centred = false;
    column.spacing = kSideStep - kSideButtonHeight;
    return column;
}

PVUIButton& LeftButton(eng::Engine& e, RowLayout& column, const std::string& name, int row,
                       const char* face, const char* icon, const char* caption) {
    return SideButton(e, column.gameObject(), name, {0.5f, 1},
                      {0, -kSideButtonHeight / 2 - row * kSideStep}, face, icon, caption);
}

Menu_CoinGroup& BuildCoinGroup(eng::Engine& e, eng::GameObject& parent) {
    eng::GameObject& go = Node(e, "coinGroup", parent, {1, 1}, {-250, -90}, {360, 110});
    AddImage(go, "Sprite/ui/hud_plate", true);
    PopIn(go);
    auto& group = go.AddComponent<Menu_CoinGroup>();
    Picture(e, "icon", go, "Sprite/icons/coin", {-150, 2}, {96, 96});
    group.txtCoin = &Label(e, "txtCoin", go, "0", 60, {-10, 2}, {200, 90});
    group.txtCoin->tabularDigits = true;
    group.txtCoin->outlineColor = kDarkOutline;
    group.btnAddCoin =
        &RoundButton(e, "btnAddCoin", go, {1, 0.5f}, {-30, 0}, "circle_green", "plus", 96);
    return group;
}

}  // namespace

void BuildMenuScene(eng::Engine& e) {
    eng::Engine::BuildScope scope(e);
    BuildShellBackground(e);
    eng::GameObject& canvas = BuildShellCanvas(e, "MenuCanvas");
    eng::GameObject& root = Stretch(e, "Menu", canvas);

    auto& menu = e.CreateObject("MenuManager").AddComponent<MenuManager>();
    menu.btnSetting =
        &RoundButton(e, "btnSetting", root, {0, 1}, {kSide, -90}, "circle_blue", "gear", 130);
    menu.coinGroup = &BuildCoinGroup(e, root);

    menu.leftColumn = &BuildLeftColumn(e, root);
    menu.btnGift = &LeftButton(e, *menu.leftColumn, "btnGift", 0, "circle_red", "gift", "Offer");
    menu.btnRemoveAd =
        &LeftButton(e, *menu.leftColumn, "btnRemoveAd", 1, "circle_orange", "video", "No Ads");
    menu.btnShop = &RightButton(e, root, "btnShop", 0, "circle_orange", "coin", "Shop");
    menu.btnChest = &RightButton(e, root, "btnChest", 1, "circle_blue", "chest", "Chest");
    menu.btnSpin = &RightButton(e, root, "btnSpin", 2, "circle_green", "wheel", "Spin");
    if (eng::Transform* icon = menu.btnSpin->transform().Find("icon"))
        AddSpinButtonCountdown(e, *menu.btnSpin, icon->gameObject());
    menu.btnPiggyBank =
        &LeftButton(e, *menu.leftColumn, "btnPiggyBank", 2, "circle_orange", "piggy", "Piggy");
    eng::GameObject& piggyCount =
        Node(e, "piggyCoin", menu.btnPiggyBank->gameObject(), {0.5f, 0.5f}, {48, 62}, {120, 50});
    AddImage(piggyCount, "Sprite/ui/hud_plate", true);
    auto& piggy = piggyCount.AddComponent<PiggyBank_CoinGroup>();
    piggy.txtCoin = &Label(e, "txtCoin", piggyCount, "0", 36, {0, 1}, {110, 46});
    piggy.txtCoin->tabularDigits = true;
    piggy.txtCoin->outlineWidth = 3;

    // The logo; the hidden party button is on the same object. It drops in from just above its
    // place, fading in, so it never passes over the coin counter in the corner.
    eng::GameObject& logo = BuildLogo(e, root, {0, 330});
    logo.AddComponent<eng::CanvasGroup>();
    UIPresets::UseBehaviors(logo.AddComponent<PVUIView>(), UIPresets::DropIn(), nullptr);
    menu.logo = logo.GetComponent<eng::Image>();
    logo.GetComponent<eng::Image>()->raycastTarget = true;
    logo.AddComponent<eng::Button>();
    menu.btnParty = &logo.AddComponent<PVUIButton>();
    menu.btnParty->UseOnPointerClick = true;  // the logo's taps are counted, without animation
    menu.btnParty->BlockAllButtonClicks = false;
    menu.btnParty->AllowMultipleClicks = true;

    eng::GameObject& levelPlate = Node(e, "levelPlate", root, {0.5f, 0.5f}, {0, -150}, {420, 110});
    AddImage(levelPlate, "Sprite/ui/hud_plate", true);
    menu.txtLevel = &Label(e, "txtLevel", levelPlate, "Level:1", 60, {0, 2}, {400, 100});
    menu.txtLevel->outlineColor = kDarkOutline;
    menu.btnPlay = &WideButton(e, "btnPlay", root, {0.5f, 0.5f}, {0, -360}, {640, 230},
                               "button_green", "Play", 110);
    menu.btnLevel = &WideButton(e, "btnLevel", root, {0.5f, 0.5f}, {0, -600}, {500, 160},
                                "button_blue", "Levels", 70);

    menu.settingPopup = &BuildSettingPopup(e, root);
    menu.ratePopup = &BuildRatePopup(e, root);
    menu.levelPopup = &BuildLevelPopup(e, root);
    menu.starChest = &AddStarChestProgress(e, *menu.btnChest);
    // The shop and reward screens are canvases of their own above the menu.
    menu.shopPopup = &BuildShopPopup(e);
    menu.startPackPopup = &BuildStartPackPopup(e);
    menu.spinPopup = &BuildSpinPopup(e);
    menu.piggyBankPopup = &BuildPiggyBankPopup(e);
    menu.chestPopup = &BuildChestPopup(e);
    menu.rewardPopup = &BuildRewardPopup(e);
    menu.lockGroup = &LockGroup(e, canvas);
    // The remove-ads offer sells itself, outside the shop; the menu's blocker waits with it.
    auto& removeAd = menu.btnRemoveAd->gameObject().AddComponent<RemoveAdButton>();
    removeAd.btnRemoveAd = menu.btnRemoveAd;
    removeAd.lockGroup = menu.lockGroup;
    // Toasts above every popup, unless a long-lived toast canvas came with the services.
    if (!NotificationPopup::instance) CreateToastCanvas(e);
}
