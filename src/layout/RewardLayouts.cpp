#include "layout/RewardLayouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layout/PopupLayout.h"
#include "layout/Presets.h"
#include "layout/UiParts.h"
#include "monetisation/ShopItems.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "progress/CountDownTimeGroup.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinPopup.h"
#include "rewards/StartPackPopup.h"
#include "ui/BackButton.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/RowLayout.h"

using eng::Color;
using eng::Vec2;
using Item = Config::SHOPITEM;
using namespace ui_build;

namespace {

constexpr const char* kItemNames[] = {"Coin", "Undo", "Suggest", "Shuffle"};
constexpr const char* kItemIcons[] = {"coin", "undo", "hint", "shuffle"};

std::string TemplateName(const char* kind, int type) {
    return std::string(kind) + "_" + kItemNames[type];
}

// ---- item templates ---------------------------------------------------------------------------

eng::GameObject& BuildRewardItem(eng::Engine& e, eng::Transform* parent, int type) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateUIObject(TemplateName("RewardItem", type), parent);
    root.rectTransform()->sizeDelta = {200, 240};
    auto& item = root.AddComponent<RewardItem>();
    eng::GameObject& view = Stretch(e, "view", root);
    PopIn(view);
    Picture(e, "plate", view, "Sprite/ui/panel_inset", {0, 0}, {190, 230}, true);
    Picture(e, "icon", view, std::string("Sprite/icons/") + kItemIcons[type], {0, 28}, {130, 130});
    item.txtCountItem = &Label(e, "txtCountItem", view, "+0", 54, {0, -72}, {190, 70});
    item.view = view.GetComponent<PVUIView>();
    return root;
}

eng::GameObject& BuildSpinItem(eng::Engine& e, eng::Transform* parent, int type) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateUIObject(TemplateName("SpinItem", type), parent);
    root.rectTransform()->sizeDelta = {150, 190};
    auto& item = root.AddComponent<SpinItem>();
    Picture(e, "icon", root, std::string("Sprite/icons/") + kItemIcons[type], {0, 34}, {104, 104});
    item.txtCountItem = &Label(e, "txtCountItem", root, "+0", 46, {0, -46}, {170, 60});
    return root;
}

popup::ItemTemplates Templates(const char* kind) {
    return {TemplateName(kind, 0), TemplateName(kind, 1), TemplateName(kind, 2),
            TemplateName(kind, 3)};
}

// A row of reward displays under `parent`, lined up by RowLayout.
eng::Transform& RewardRow(eng::Engine& e, eng::GameObject& parent, Vec2 at) {
    eng::GameObject& row = Node(e, "contentReward", parent, at, {880, 240});
    auto& layout = row.AddComponent<RowLayout>();
    layout.spacing = 215;
    return row.transform();
}

eng::Image& Light(eng::Engine& e, eng::GameObject& parent, Vec2 at, float size,
                  const char* name = "light") {
    return Picture(e, name, parent, "Sprite/ui/light", at, {size, size});
}

}  // namespace

void RegisterRewardTemplates(eng::Engine& engine) {
    for (int type = 0; type < 4; ++type) {
        if (!engine.HasTemplate(TemplateName("RewardItem", type)))
            engine.RegisterTemplate(
                TemplateName("RewardItem", type),
                [type](eng::Engine& e, eng::Transform* parent) -> eng::GameObject& {
                    return BuildRewardItem(e, parent, type);
                });
        if (!engine.HasTemplate(TemplateName("SpinItem", type)))
            engine.RegisterTemplate(
                TemplateName("SpinItem", type),
                [type](eng::Engine& e, eng::Transform* parent) -> eng::GameObject& {
                    return BuildSpinItem(e, parent, type);
                });
    }
}

// ---- reward popup -----------------------------------------------------------------------------

RewardPopup& BuildRewardPopup(eng::Engine& e) {
    RegisterRewardTemplates(e);
    PopupFrame f = Frame(e, "RewardPopup", {920, 880}, "REWARD", false);
    auto& p = f.root->AddComponent<RewardPopup>();
    p.popup = f.panel;
    p.lockGroup = f.lockGroup;
    p.objLight = &Light(e, *f.panel, {0, 40}, 860, "objLight").gameObject();
    Label(e, "txtCaption", *f.panel, "You got", 54, {0, 250}, {700, 80});
    p.contentReward = &RewardRow(e, *f.panel, {0, 30});
    const popup::ItemTemplates t = Templates("RewardItem");
    p.rewardItem_Coin_Prefab = t[0];
    p.rewardItem_Undo_Prefab = t[1];
    p.rewardItem_Suggest_Prefab = t[2];
    p.rewardItem_Shuffle_Prefab = t[3];

    // Collect, and collect double when offered: one button is centred, two share the row.
    eng::GameObject& buttons = Node(e, "buttons", *f.panel, {0, -290}, {840, 160});
    buttons.AddComponent<RowLayout>().spacing = 420;
    p.btnClose = &Button(e, "btnClose", buttons, "button_green", {}, {390, 150}, "Collect");
    p.btnClose->gameObject().AddComponent<BackButton>();  // Escape collects
    p.btnWatchAds =
        &Button(e, "btnWatchAds", buttons, "button_orange", {}, {390, 150}, "x2", "video", 64);
    // Bound in the layout, as an editor would store it.
    p.btnWatchAds->OnPointerClickCallBack_Completed.AddPersistent([&p] { p.TouchWatchAds(); });
    FinishFrame(f);
    return p;
}

// ---- spin wheel -------------------------------------------------------------------------------

SpinPopup& BuildSpinPopup(eng::Engine& e) {
    RegisterRewardTemplates(e);
    PopupFrame f = Frame(e, "SpinPopup", {980, 1400}, "LUCKY SPIN");
    auto& p = f.root->AddComponent<SpinPopup>();
    p.popup = f.panel;
    p.lockGroup = f.lockGroup;
    p.btnClose = f.btnClose;

    constexpr float kWheel = 820, kWheelY = 110, kSlotRadius = 270;
    // The wheel's pictures leave room round what they show for their shadows to fade out; each
    // is drawn at its pixel size times a scale in layout units a pixel: 820 / 420 for the wheel
    // (456 px), 120 / 110 for the hub (124 px), 118 / 110 for the pointer (126 px tall).
    constexpr float kWheelPicture = kWheel * 456.0f / 420.0f;
    Light(e, *f.panel, {0, kWheelY}, 1000).color = Color::Rgb(255, 255, 255, 150);
    eng::GameObject& wheel = Picture(e, "spinObj", *f.panel, "Sprite/ui/wheel", {0, kWheelY},
                                     {kWheelPicture, kWheelPicture})
                                 .gameObject();
    p.spinObj = &wheel;
    for (int k = 0; k < 8; ++k) {
        // Slot k shows at the pointer (the top) when the wheel rests at 45 k degrees.
        const float deg = 90.0f - 45.0f * static_cast<float>(k);
        const float rad = deg * eng::kDeg2Rad;
        eng::GameObject& slot =
            Node(e, "slot" + std::to_string(k), wheel,
                 {kSlotRadius * std::cos(rad), kSlotRadius * std::sin(rad)}, {150, 190});
        slot.transform().SetLocalEulerAngles({0, 0, deg - 90.0f});
        PopIn(slot);
        p.listItemsPos.push_back(&slot);
    }
    constexpr float kHub = 120.0f * 124.0f / 110.0f;
    Picture(e, "hub", *f.panel, "Sprite/ui/wheel_hub", {0, kWheelY}, {kHub, kHub});
    Picture(e, "pointer", *f.panel, "Sprite/ui/wheel_pointer", {0, kWheelY + kWheel / 2 - 10},
            {96, 118.0f * 126.0f / 110.0f});

    // Eight prizes, each won with probability 1/8 (they are dealt to the slots at random); the
    // weights decide where the wheel stops.
    p.listDatas = {{Item::COIN, 50, 0},   {Item::UNDO, 1, 0},   {Item::COIN, 100, 0},
                   {Item::SUGGEST, 1, 0}, {Item::COIN, 200, 0}, {Item::SHUFFLE, 1, 0},
                   {Item::COIN, 300, 0},  {Item::SUGGEST, 2, 0}};
    p.listPercents = {15, 10, 15, 10, 15, 10, 10, 15};
    const popup::ItemTemplates t = Templates("SpinItem");
    p.spinItem_Coin_Prefab = t[0];
    p.spinItem_Undo_Prefab = t[1];
    p.spinItem_Suggest_Prefab = t[2];
    p.spinItem_Shuffle_Prefab = t[3];

    p.btnWatchAds = &Button(e, "btnWatchAds", *f.panel, "button_green", {-225, -470}, {410, 150},
                            "Free", "video");
    p.btnCoin = &Button(e, "btnCoin", *f.panel, "button_orange", {225, -470}, {410, 150},
                        std::to_string(Config::SPIN_PRICE), "coin");
    Label(e, "txtInfo", *f.panel, "One free spin every 24 hours", 38, {0, -600}, {860, 60});
    FinishFrame(f);
    return p;
}

// ---- spin button countdown --------------------------------------------------------------------

// On the button's lower edge, clear of the star bar below it.

SpinButtonManager& AddSpinButtonCountdown(eng::Engine& e, PVUIButton& button,
                                          eng::GameObject& icon) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& go = button.gameObject();
    auto& manager = go.AddComponent<SpinButtonManager>();
    manager.buttonSpin = &button;
    manager.icon = icon.GetComponent<eng::Image>();
    eng::GameObject& plate =
        Picture(e, "countDownTimeGroup", go, "Sprite/ui/hud_plate", {0, -46}, {156, 40}, true)
            .gameObject();
    plate.GetComponent<eng::Image>()->color = Color::Rgb(60, 40, 70, 230);
    auto& countdown = plate.AddComponent<CountDownTimeGroup>();
    countdown.timeTxt = &Label(e, "timeTxt", plate, "00:00:00", 28, {0, 1}, {150, 38});
    countdown.timeTxt->outlineWidth = 0;
    countdown.timeTxt->tabularDigits = true;
    manager.countDownTimeGroup = &countdown;
    return manager;
}

// ---- star chest -------------------------------------------------------------------------------

StarChestButton& AddStarChestProgress(eng::Engine& e, PVUIButton& button) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& go = button.gameObject();
    auto& chest = go.AddComponent<StarChestButton>();
    chest.btnChest = &button;
    // A small bar across the button's lower edge with the count on it, clear of the caption.
    eng::GameObject& bar =
        Picture(e, "chestBar", go, "Sprite/ui/bar_bg", {0, -40}, {150, 40}, true).gameObject();
    eng::Image& fill = Picture(e, "imgChest", bar, "Sprite/ui/bar_fill", {}, {136, 28});
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    chest.imgChest = &fill;
    chest.txtChest = &Label(e, "txtChest", bar, "0/15", 28, {0, 1}, {150, 36});
    chest.txtChest->outlineWidth = 3;
    chest.txtChest->tabularDigits = true;
    // The count says why the chest is shut: it stays readable while the button is greyed.
    if (auto* look = go.GetComponent<ButtonLook>())
        for (const eng::GameObject* part :
             {&bar, &fill.gameObject(), &chest.txtChest->gameObject()})
            look->KeepColour(*part);
    return chest;
}

ChestPopup& BuildChestPopup(eng::Engine& e) {
    RegisterRewardTemplates(e);
    // The show fills the screen over the menu: the chest with its light in the upper half, the
    // prize panel with the claim button in the lower half, apart from each other at every shape
    // (the canvas is at least 1080 x 1920).
    constexpr Vec2 kPanel{940, 740};
    constexpr float kPanelY = -330;
    // The chest's moves are the stage's own anchored positions (from (390, -173) to (0, -338)):
    // the stage is placed so that the chest lands at y = 330, and drops in from the menu's chest
    // button at the upper right.
    constexpr float kChestY = -338, kStageY = 330 - kChestY;
    PopupFrame f = Frame(e, "ChestPopup", kPanel, "STAR CHEST");
    auto& p = f.root->AddComponent<ChestPopup>();
    p.popup = f.panel;
    p.lockGroup = f.lockGroup;
    p.btnClose = f.btnClose;
    f.panel->rectTransform()->SetAnchoredPosition({0, kPanelY});
    // A deeper dim than a plain popup's: the menu recedes behind the show.
    if (eng::Transform* dim = f.root->transform().Find("dim"))
        if (auto* image = dim->gameObject().GetComponent<eng::Image>()) {
            image->sprite = nullptr;
            image->color = Color::Rgb(16, 10, 24, 215);
        }
    p.contentReward = &RewardRow(e, *f.panel, {0, 80});
    // Dark on the pale panel, as the play popups' panel lines are: it says how the prizes are won.
    eng::Text& collect = Label(e, "txtCollect", *f.panel, "Watch a video to collect them all", 46,
                               {0, -110}, {860, 64});
    collect.color = eng::Color::Rgb(120, 66, 30);
    collect.outlineWidth = 0;
    p.btnWatchAds = &Button(e, "btnWatchAds", *f.panel, "button_green", {0, -245}, {520, 150},
                            "Claim", "video");
    const popup::ItemTemplates t = Templates("RewardItem");
    p.rewardItem_Coin_Prefab = t[0];
    p.rewardItem_Undo_Prefab = t[1];
    p.rewardItem_Suggest_Prefab = t[2];
    p.rewardItem_Shuffle_Prefab = t[3];

    // The light turns behind the panel; the chest and its bursts show in front of it.
    eng::GameObject& backStage = Node(e, "lightStage", *f.root, {0, kStageY}, {1080, 1080});
    backStage.transform().SetSiblingIndex(f.panel->transform().GetSiblingIndex());
    p.objLight = &Light(e, backStage, {0, kChestY + 20}, 900, "objLight").gameObject();
    eng::GameObject& stage = Node(e, "stage", *f.root, {0, kStageY}, {1080, 1080});
    // The open chest, its lid shut at first: the show flings it open as the chest bursts.
    p.objChest = &Picture(e, "objChest", stage, "Sprite/icons/chest_open", {0, kChestY}, {340, 340})
                      .gameObject();
    p.objLid =
        &Picture(e, "objLid", *p.objChest, "Sprite/icons/chest_lid", {}, {340, 340}).gameObject();
    // Confetti and stars burst out when the chest opens; sparkles keep rising from it.
    eng::ParticleSystem& fx1 =
        ui_parts::Emitter(e, "fx1", stage, {0.5f, 0.5f}, {0, kChestY + 60}, "star_spark", 90);
    fx1.speed = {600, 1300};
    fx1.lifetime = {1.0f, 1.8f};
    fx1.gravity = {0, -1400};
    fx1.direction = 90;
    fx1.spread = 150;
    fx1.startColor = Color::Rgb(255, 226, 90);
    fx1.endColor = Color::Rgb(255, 120, 60, 0);
    fx1.startSize = 46;
    fx1.endSize = 18;
    eng::ParticleSystem& fx2 =
        ui_parts::Emitter(e, "fx2", stage, {0.5f, 0.5f}, {0, kChestY + 40}, "spark", 60);
    fx2.speed = {250, 700};
    fx2.lifetime = {0.6f, 1.1f};
    fx2.gravity = {0, -300};
    fx2.startColor = Color::Rgb(255, 255, 235);
    fx2.endColor = Color::Rgb(255, 200, 80, 0);
    fx2.startSize = 40;
    fx2.endSize = 6;
    eng::ParticleSystem& fx3 =
        ui_parts::Emitter(e, "fx3", stage, {0.5f, 0.5f}, {0, kChestY}, "star_spark");
    fx3.maxParticles = 40;
    fx3.rateOverTime = 14;
    fx3.looping = true;
    fx3.radius = 190;
    fx3.speed = {40, 140};
    fx3.direction = 90;
    fx3.spread = 60;
    fx3.gravity = {0, 60};
    fx3.lifetime = {0.8f, 1.5f};
    fx3.startColor = Color::Rgb(255, 250, 200);
    fx3.endColor = Color::Rgb(255, 210, 90, 0);
    fx3.startSize = 34;
    fx3.endSize = 4;
    p.fx1 = &fx1;
    p.fx2 = &fx2;
    p.fx3 = &fx3;
    p.objChest2 =
        &Picture(e, "objChest2", stage, "Sprite/icons/chest", {390, -173}, {340, 340}).gameObject();
    FinishFrame(f);
    return p;
}

// ---- piggy bank -------------------------------------------------------------------------------

PiggyBankPopup& BuildPiggyBankPopup(eng::Engine& e) {
    PopupFrame f = Frame(e, "PiggyBankPopup", {920, 1040}, "PIGGY BANK");
    auto& p = f.root->AddComponent<PiggyBankPopup>();
    p.popup = f.panel;
    p.lockGroup = f.lockGroup;
    p.btnClose = f.btnClose;
    eng::GameObject& panel = *f.panel;
    Light(e, panel, {0, 230}, 620).color = Color::Rgb(255, 255, 255, 170);
    Picture(e, "icon", panel, "Sprite/icons/piggy", {0, 230}, {300, 300});
    Label(e, "txtInfo", panel, "Clear tiles to fill the bank!", 42, {0, 70}, {820, 60});

    // The content above the bar, the bar, and under it the minimum at its place and the
    // capacity at the end.
    eng::GameObject& current = Node(e, "current", panel, {0, -10}, {300, 70});
    Picture(e, "coin", current, "Sprite/icons/coin", {-70, 2}, {64, 64});
    p.txtCurrBankCoin = &Label(e, "txtCurrBankCoin", current, "0", 56, {34, 2}, {170, 70});
    p.txtCurrBankCoin->tabularDigits = true;
    constexpr float kBar = 700, kBarY = -95;
    Picture(e, "track", panel, "Sprite/ui/bar_bg", {0, kBarY}, {kBar + 24, 80}, true);
    eng::Image& fill =
        Picture(e, "imgBankCoinProgress", panel, "Sprite/ui/bar_fill", {0, kBarY}, {kBar, 62});
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    p.imgBankCoinProgress = &fill;
    const float minX = kBar * (static_cast<float>(Config::PIGGYBANK_COIN_MIN) /
                                   static_cast<float>(Config::PIGGYBANK_COIN_MAX) -
                               0.5f);
    Picture(e, "mark", panel, "Sprite/ui/hud_plate", {minX, kBarY}, {8, 70}, true).color =
        Color::Rgb(120, 60, 20, 200);
    p.txtMinBankCoin = &Label(e, "txtMinBankCoin", panel, "", 38, {minX, kBarY - 70}, {200, 50});
    p.txtMaxBankCoin =
        &Label(e, "txtMaxBankCoin", panel, "", 38, {kBar / 2 - 30, kBarY - 70}, {200, 50});
    Label(e, "txtHint", panel, "Break it from 1000 coins", 36, {0, -230}, {820, 50}).color =
        Color::Rgb(255, 244, 214);

    p.btnBuy = &Button(e, "btnBuy", panel, "button_green", {0, -360}, {460, 150}, "");
    p.txtPrice = ButtonLabel(*p.btnBuy, "txtPrice");
    FinishFrame(f);
    return p;
}

// ---- starter pack -----------------------------------------------------------------------------

StartPackPopup& BuildStartPackPopup(eng::Engine& e) {
    PopupFrame f = Frame(e, "StartPackPopup", {940, 1120}, "STARTER PACK");
    auto& p = f.root->AddComponent<StartPackPopup>();
    p.popup = f.panel;
    p.lockGroup = f.lockGroup;
    p.btnClose = f.btnClose;
    eng::GameObject& panel = *f.panel;
    Light(e, panel, {0, 280}, 560).color = Color::Rgb(255, 255, 255, 170);
    Picture(e, "gift", panel, "Sprite/icons/gift", {0, 280}, {220, 220});

    p.configPackData = {
        Config::IAP_ID::qv_starter_bundle,
        {{Item::COIN, 1000, 0}, {Item::UNDO, 3, 0}, {Item::SUGGEST, 3, 0}, {Item::SHUFFLE, 3, 0}}};
    eng::GameObject& row = Node(e, "listItemPack", panel, {0, 40}, {880, 240});
    row.AddComponent<RowLayout>().spacing = 215;
    for (const ConfigItemShopData& line : p.configPackData.configItemShopDatas) {
        const int type = static_cast<int>(line.shopItemType);
        eng::GameObject& cell =
            Node(e, std::string("ItemPack_") + kItemNames[type], row, {}, {200, 240});
        auto& pack = cell.AddComponent<ItemPack>();
        eng::GameObject& view = Stretch(e, "itemPackView", cell);
        PopIn(view);
        Picture(e, "plate", view, "Sprite/ui/panel_inset", {}, {190, 230}, true);
        Picture(e, "icon", view, std::string("Sprite/icons/") + kItemIcons[type], {0, 28},
                {130, 130});
        pack.txtCountItem = &Label(e, "txtCountItem", view, "", 50, {0, -72}, {190, 70});
        pack.itemPackView = &view;
        p.listItemPack.push_back(&pack);
    }
    // The layout fills and reveals the contents once the panel has shown.
    f.panel->GetComponent<PVUIView>()->ShowBehavior.onCallback_Completed.AddPersistent([&p] {
        p.InitPacks();
        for (ItemPack* item : p.listItemPack) item->ShowItemPack();
    });
    // No "Ends in" countdown here: the looping display countdown starts again with every run,
    // and over a pack that is always on sale it would read as a deadline that is not one.
    eng::GameObject& noAds =
        Picture(e, "noAds", panel, "Sprite/ui/hud_plate", {0, -170}, {520, 90}, true).gameObject();
    noAds.GetComponent<eng::Image>()->color = Color::Rgb(200, 60, 60);
    Label(e, "txtNoAds", noAds, "+ No more adverts", 44, {0, 2}, {500, 80});

    p.btnBuy = &Button(e, "btnBuy", panel, "button_green", {0, -370}, {480, 150}, "");
    p.txtPrice = ButtonLabel(*p.btnBuy, "txtPrice");
    FinishFrame(f);
    return p;
}
