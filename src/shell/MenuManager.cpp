/*
 * Start wires the buttons, writes the level caption and hides the menu's pieces, and a timed
 * sequence then brings them back in steps. Taps lead to small Touch methods: some open a popup if
 * the layout supplied one, while playing goes through HideView, which covers the menu and loads
 * the play scene. SelectLevel joins that path after leaving the chosen level in Config. Popups
 * answer through callbacks and the PopupHost methods, and the buttons' visibility follows the
 * purchases recorded in Config.
 */
#include "shell/MenuManager.h"

#include <string>

#include "audio/SoundManager.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinPopup.h"
#include "rewards/StartPackPopup.h"
#include "services/RatePopup.h"
#include "services/SettingPopup.h"
#include "shell/LevelPopup.h"
#include "shell/Menu_CoinGroup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/RowLayout.h"

void MenuManager::Awake() {
    // The event is static and the listener captures this menu, so the id is kept for OnDestroy to
    // remove it before the pointer goes stale.
    rateRequested_ = SettingPopup::onRateRequested.Add([this] { OpenRatePopup(); });
}

void MenuManager::OnEnable() {
    PopupHost::Register(*this);
}

void MenuManager::OnDisable() {
    PopupHost::Unregister(*this);
}

void MenuManager::OnDestroy() {
    SettingPopup::onRateRequested.Remove(rateRequested_);
}

void MenuManager::Start() {
    const std::pair<PVUIButton*, void (MenuManager::*)()> handlers[] = {
        {btnSetting, &MenuManager::TouchSetting}, {btnGift, &MenuManager::TouchGift},
        {btnShop, &MenuManager::TouchShop},       {btnPlay, &MenuManager::TouchPlay},
        {btnParty, &MenuManager::TouchParty},     {btnLevel, &MenuManager::TouchLevel},
        {btnSpin, &MenuManager::TouchSpin},       {btnPiggyBank, &MenuManager::TouchPiggyBank}};
    // btnRemoveAd sells through its own RemoveAdButton.
    WireClicks(this, handlers);
    // The chest button's own component opens the chest (OpenChestPopup) when it is full.
    if (startPackPopup) startPackPopup->onBought = [this] { SetBuyStarterPackSuccess(); };
    // The level Play starts (past the last level, the last one is played again).
    if (txtLevel)
        txtLevel->text = "Level:" + std::to_string(Config::PlayableLevel(Config::currLevel));
    // Comes after the wiring because InitViews may open the starter pack at once, and onBought has
    // to be in place by then.
    InitViews();
    if (AdmobManager::instance) AdmobManager::instance->Request_Banner();
}

// Switches everything off first, so whatever the sequence does not show again, such as an offer
// already bought, simply stays hidden. The lock goes off too, leaving the menu open to taps until
// HideView raises it.
void MenuManager::InitViews() {
    for (eng::GameObject* go :
         {lockGroup, popup::ObjectOf(btnSetting), popup::ObjectOf(btnGift),
          popup::ObjectOf(btnShop), popup::ObjectOf(coinGroup), popup::ObjectOf(btnPlay),
          popup::ObjectOf(btnParty), popup::ObjectOf(btnLevel), popup::ObjectOf(btnChest),
          popup::ObjectOf(btnRemoveAd), popup::ObjectOf(logo), popup::ObjectOf(btnSpin),
          popup::ObjectOf(btnPiggyBank)})
        if (go) go->SetActive(false);
    // This only schedules the callbacks and returns, so a starter pack opened below appears before
    // the first buttons do.
    InitViews_ShowView();
    // The starter pack decides itself whether it has anything left to offer.
    if (Config::currLevel >= 2 && !Config::GetBuyIAP(Config::IAP_ID::qv_starter_bundle))
        TouchGift();
}

// The times are absolute positions in the sequence, not gaps between steps: settings and coins at
// 0.10 s, the play button at 0.75 s, and the idle motion at 1.00 s, when the last button has been
// shown.
void MenuManager::InitViews_ShowView() {
    auto& tw = engine().tweens();
    tw.Sequence()
        .SetOwner(gameObject())
        .InsertCallback(0.10f,
                        [this] {
                            if (SoundManager::instance)
                                SoundManager::instance->PlaySound_ShowView();
                            popup::Show(popup::ObjectOf(btnSetting));
                            popup::Show(popup::ObjectOf(coinGroup));
                        })
        .InsertCallback(0.30f,
                        [this] {
                            popup::Show(popup::ObjectOf(btnShop));
                            popup::Show(popup::ObjectOf(btnChest));
                            popup::Show(popup::ObjectOf(btnSpin));
                        })
        .InsertCallback(0.40f,
                        [this] {
                            // The left column comes in at once, already closed up.
                            if (!Config::GetBuyIAP(Config::IAP_ID::qv_starter_bundle))
                                popup::Show(popup::ObjectOf(btnGift));
                            if (!Config::GetRemoveAd()) popup::Show(popup::ObjectOf(btnRemoveAd));
                            popup::Show(popup::ObjectOf(btnPiggyBank));
                            // Runs after the column's buttons have been shown or left hidden,
                            // since the layout depends on which of them are present.
                            if (leftColumn) leftColumn->Arrange();
                        })
        .InsertCallback(0.45f, [this] { popup::Show(popup::ObjectOf(logo)); })
        .InsertCallback(0.50f, [this] { popup::Show(popup::ObjectOf(btnLevel)); })
        .InsertCallback(0.75f, [this] { popup::Show(popup::ObjectOf(btnPlay)); })
        .InsertCallback(1.00f, [this] {
            if (starChest) starChest->SetAnimation();
            // Leaves only the bobbing out when there is no logo to move; the chest has had its
            // call already.
            if (!logo || !logo->gameObject().rectTransform()) return;
            engine()
                .tweens()
                .AnchorPos(*logo->gameObject().rectTransform(), {0, -30}, 1.0f)
                .SetRelative(true)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo);
        });
}

void MenuManager::TouchSetting() {
    OpenSettingPopup();
}

void MenuManager::OpenSettingPopup() {
    if (settingPopup) settingPopup->OpenSettingPopup();
}

void MenuManager::TouchGift() {
    if (startPackPopup) startPackPopup->ShowStartPack();
}

void MenuManager::TouchShop() {
    OpenShopCoin();
}

// Shared by the shop button, the coin counter's plus button and, through OpenShopPopup, any popup
// that asks its host for the shop.
void MenuManager::OpenShopCoin() {
    if (shopPopup) shopPopup->OpenPopup();
}

void MenuManager::TouchSpin() {
    if (spinPopup) spinPopup->OpenSpinPopup();
}

void MenuManager::TouchPiggyBank() {
    if (piggyBankPopup) piggyBankPopup->OpenPiggyBank();
}

void MenuManager::TouchPlay() {
    HideView();
}

void MenuManager::TouchLevel() {
    OpenPopupLevel();
}

void MenuManager::OpenPopupLevel() {
    eng::Log::Write("OpenPopupLevel");
    if (levelPopup) levelPopup->ShowLevelPopup();
}

void MenuManager::TouchParty() {
    countHack += 1;
    // Tested for equality, so the flag is written on the tenth tap alone; later taps just raise
    // the count.
    if (countHack == kHackTaps) Config::isHackMode = true;
}

// The common exit to the play scene. The load runs in the background while the menu is still on
// screen, so the lock goes up first to keep further taps from starting something else.
void MenuManager::HideView() {
    if (SoundManager::instance) SoundManager::instance->PlaySound_HideView();
    if (lockGroup) lockGroup->SetActive(true);
    engine().LoadSceneAsync("Play");
}

void MenuManager::SelectLevel(int _levelSelect) {
    // Both values are written before the load is requested, so they are in place whenever the play
    // scene starts.
    Config::isSelectLevel = true;
    Config::currSelectLevel = _levelSelect;
    HideView();
}

void MenuManager::OpenRatePopup() {
    if (ratePopup) ratePopup->OpenRatePopup();
}

void MenuManager::OpenRewardPopup(const std::vector<ConfigItemShopData>& _listDatas,
                                  bool _isShowCollectx2) {
    // Set before the popup opens, and also when the layout has no reward popup.
    Config::gameState = Config::GAME_STATE::WIN;
    if (rewardPopup) rewardPopup->OpenRewardPopup(_listDatas, _isShowCollectx2);
}

void MenuManager::OpenChestPopup(bool isFullStar) {
    if (chestPopup) chestPopup->OpenChestPopup(isFullStar);
}

// Runs from the starter pack's onBought. Both buttons are set from what Config now records, so a
// purchase that also removes adverts takes both away, and the column then closes the gaps.
void MenuManager::SetBuyStarterPackSuccess() {
    if (btnRemoveAd) btnRemoveAd->gameObject().SetActive(!Config::GetRemoveAd());
    if (btnGift)
        btnGift->gameObject().SetActive(!Config::GetBuyIAP(Config::IAP_ID::qv_starter_bundle));
    if (leftColumn) leftColumn->Arrange();
}

void MenuManager::TouchResetScene() {
    engine().LoadScene(engine().activeScene());
}
